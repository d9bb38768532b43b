#pragma once

#include "Application.h"

#include <QTest>

// QTEST_MAIN with the program's own application object in place of a plain
// QApplication: the windows look up the main window through Application.
#define TIKMAR_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication app(argv[0]);                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject testObject;                                                                     \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }
