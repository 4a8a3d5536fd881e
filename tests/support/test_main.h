#pragma once

#include "app/program.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN for the program's tests: the application is also set up as the program's own
// main sets it up (its style, the window font's substitution, its names and icon).
#define TAVELMO_TEST_MAIN(TestObject) QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() tav::SetUpApplication();)
