// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout table's reader. Qt's JSON accessors answer a missing or mistyped
// field with 0, "" or false, and a layout test would then check a control
// against a number nobody wrote down: the reader must refuse instead.

#include "StoredLayout.h"

#include <QTest>

namespace {

// One window with one control; each bad row replaces one of the two.
const char* const Window = R"("caption": "Bankrot", "left": 225, "top": 183, "width": 170,
                              "height": 80)";
const char* const Control = R"("name": "Button1", "kind": "button", "rect": [8, 8, 145, 57],
                               "caption": "OK", "tab": 0)";

QByteArray Layout(const char* window, const char* control = Control)
{
    return QByteArray(R"({"windows": {"Form5": {)") + window + R"(, "controls": [{)" + control
        + "}]}}}";
}

QByteArray WithControl(const char* control)
{
    return Layout(Window, control);
}

}  // namespace

class TestStoredLayout : public QObject {
    Q_OBJECT

private slots:
    void aWholeWindowIsReadFieldByField();
    void anOuterSizeIsToldFromAClientSize();
    void aFaultyTableIsRefusedAndSaysWhere_data();
    void aFaultyTableIsRefusedAndSaysWhere();
};

void TestStoredLayout::aWholeWindowIsReadFieldByField()
{
    QString error;
    const auto windows = ParseStoredLayout(Layout(Window), &error);
    QVERIFY2(windows, qPrintable(error));
    QCOMPARE(windows->size(), 1);
    const TStoredWindow& window = windows->first();
    QCOMPARE(window.Name, QStringLiteral("Form5"));
    QCOMPARE(window.Caption, QStringLiteral("Bankrot"));
    QCOMPARE(window.Position, QPoint(225, 183));
    QCOMPARE(window.Size, QSize(170, 80));
    QVERIFY(!window.OuterSize);
    QCOMPARE(window.ControlNames(), QStringList{QStringLiteral("Button1")});
    const TStoredControl& control = window.Controls.first();
    QCOMPARE(control.Kind, QStringLiteral("button"));
    QCOMPARE(control.Rect, QRect(8, 8, 145, 57));
    QCOMPARE(control.Caption, QStringLiteral("OK"));
    QCOMPARE(control.TabOrder, 0);
    QVERIFY(control.Visible);
}

void TestStoredLayout::anOuterSizeIsToldFromAClientSize()
{
    QString error;
    const auto windows = ParseStoredLayout(
        Layout(R"("caption": "Tikmar", "left": 214, "top": 116, "outer_width": 294,
                  "outer_height": 348)"),
        &error);
    QVERIFY2(windows, qPrintable(error));
    QVERIFY(windows->first().OuterSize);
    QCOMPARE(windows->first().Size, QSize(294, 348));
}

void TestStoredLayout::aFaultyTableIsRefusedAndSaysWhere_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("json");

    // clang-format off
    //            case                                what the message says                                      the table
    QTest::newRow("not JSON")                      << "offset"                                                << QByteArray(R"({"windows": )");
    QTest::newRow("no windows")                    << "unknown field \"Form5\""                               << QByteArray(R"({"Form5": {}})");
    QTest::newRow("window without its top")        << "Form5: no field \"top\""                               << Layout(R"("caption": "B", "left": 1, "width": 2, "height": 3)");
    QTest::newRow("position as text")              << "Form5: \"left\" is not a whole number"                 << Layout(R"("caption": "B", "left": "225", "top": 1, "width": 2, "height": 3)");
    QTest::newRow("window without a size")         << "Form5: no field \"width\""                             << Layout(R"("caption": "B", "left": 1, "top": 1)");
    QTest::newRow("half an outer size")            << "Form5: no field \"outer_height\""                      << Layout(R"("caption": "B", "left": 1, "top": 1, "outer_width": 2)");
    QTest::newRow("both client and outer size")    << "Form5: both a client and an outer size"                << Layout(R"("caption": "B", "left": 1, "top": 1, "width": 2, "height": 3, "outer_width": 4, "outer_height": 5)");
    QTest::newRow("a misspelt field")              << "Form5: unknown field \"Tab\""                          << Layout(R"("caption": "B", "left": 1, "top": 1, "width": 2, "height": 3, "Tab": 0)");
    QTest::newRow("control without its tab order") << "Form5, control 1 (Button1): no field \"tab\""          << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8, 145, 57], "caption": "OK")");
    QTest::newRow("a fractional pixel")            << "(Button1): a number of \"rect\" is not a whole number" << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8.5, 145, 57], "caption": "OK", "tab": 0)");
    QTest::newRow("a rect of three numbers")       << "(Button1): \"rect\" is not [x, y, width, height]"      << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8, 145], "caption": "OK", "tab": 0)");
    QTest::newRow("a rect without area")           << "(Button1): \"rect\" has no area"                       << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8, 0, 57], "caption": "OK", "tab": 0)");
    QTest::newRow("a kind of no widget")           << "(Button1): \"kind\" is \"TButton\""                    << WithControl(R"("name": "Button1", "kind": "TButton", "rect": [8, 8, 145, 57], "caption": "OK", "tab": 0)");
    QTest::newRow("a caption as a number")         << "(Button5): \"caption\" is not a string"                << WithControl(R"("name": "Button5", "kind": "button", "rect": [8, 8, 145, 57], "caption": 1998, "tab": 0)");
    QTest::newRow("a tab order below -1")          << "(Button1): \"tab\" is below -1"                        << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8, 145, 57], "caption": "OK", "tab": -2)");
    QTest::newRow("visibility as text")            << "(Button1): \"visible\" is not true or false"           << WithControl(R"("name": "Button1", "kind": "button", "rect": [8, 8, 145, 57], "caption": "OK", "tab": 0, "visible": "no")");
    QTest::newRow("two controls of one name")      << "Form5: two controls named Button1"                     << WithControl((QByteArray(Control) + "}, {" + Control).constData());
    // clang-format on
}

void TestStoredLayout::aFaultyTableIsRefusedAndSaysWhere()
{
    QFETCH(QString, error);
    QFETCH(QByteArray, json);

    QString message;
    QVERIFY(!ParseStoredLayout(json, &message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestStoredLayout)

#include "tst_stored_layout.moc"
