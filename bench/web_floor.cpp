// The floor of the browser build (bench/web): a bare Qt window filling the page, with one
// menu bar item and one label, built and loaded as the drill program is.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    auto* app = new QApplication(argc, argv);
    auto* window = new QMainWindow;
    window->menuBar()->addAction(QStringLiteral("終了"));
    window->setCentralWidget(new QLabel(QStringLiteral("操作")));
    window->showFullScreen();
    return app->exec();
}
