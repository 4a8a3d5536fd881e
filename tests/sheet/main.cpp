// One test program for the sheet: generation, texts, display and the sheet for paper.

#include "app/program.h"

#include <QApplication>

int runGenerationTest(int argc, char** argv);
int runTextsTest(int argc, char** argv);
int runDisplayTest(int argc, char** argv);
int runPaperTest(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tav::SetUpApplication();
    int failed = 0;
    for (auto run : {runGenerationTest, runTextsTest, runDisplayTest, runPaperTest})
        failed += run(argc, argv) != 0;
    return failed;
}
