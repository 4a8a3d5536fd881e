#pragma once

// Other programs run from a test: a tool such as poppler's, or the real program as a batch
// job starts it, and what a run leaves in a folder.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace tav::test {

struct Run {
    int status = -1;  // the exit status; -1 when the program crashed, or had not ended in 2 minutes
    QByteArray out, err;
};

// Waits for a started process (killed after 2 minutes) and takes what it wrote.
inline Run finish(QProcess& p)
{
    Run r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Runs a tool and returns what it wrote; a failure is reported in `error`.
inline QString runTool(const QString& program, const QStringList& args, QString* error = nullptr)
{
    QProcess p;
    p.start(program, args);
    const Run r = finish(p);
    if (r.status != 0) {
        if (error)
            *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::fromLocal8Bit(r.err);
        return {};
    }
    return QString::fromUtf8(r.out);
}

// The real program (TAVELMO_BINARY) as a teacher's batch job starts it: no display and a
// platform that cannot work here, so that it must choose its own off-screen one; a runtime
// folder of its own; no print scheduler to find; its output captured.
class ProgramRunner {
public:
    static QString binary() { return qEnvironmentVariable("TAVELMO_BINARY"); }
    // Whether runs can be made: the program is there and the runtime folder was made.
    bool ready() const { return QFileInfo(binary()).isExecutable() && runtime_.isValid(); }

    // For a test that starts the process itself: its environment and folder.
    void prepare(QProcess& p, const QString& workDir = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/tavelmo/cups.sock"));
        p.setProcessEnvironment(env);
        if (!workDir.isEmpty())
            p.setWorkingDirectory(workDir);
    }

    Run run(const QStringList& args, const QString& workDir = QString()) const
    {
        QProcess p;
        prepare(p, workDir);
        p.start(binary(), args);
        return finish(p);
    }

private:
    QTemporaryDir runtime_;
};

// Every file below a folder with a digest of its content.
inline std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest = "unreadable";
        if (f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        files[path] = digest;
    }
    return files;
}

} // namespace tav::test
