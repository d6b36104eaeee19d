#pragma once
#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <QtTest/QtTest>

// The ways a player closes a dialog, for a `_data()` table's "way" column: its button clicked,
// Return or Space on the focused button, Return to the dialog (its default button), Esc, and
// the title bar's close box.
namespace CloseWays {

inline const QString kClick = QStringLiteral("click");
inline const QString kReturnOnButton = QStringLiteral("Return");
inline const QString kSpaceOnButton = QStringLiteral("Space");
inline const QString kEnter = QStringLiteral("Enter");
inline const QString kEsc = QStringLiteral("Esc");
inline const QString kTitleBar = QStringLiteral("title bar");

// A "way" column and one row for each way that closes a dialog by its button (named `button`),
// its keys or its close box.
inline void addRows(const char* button)
{
    QTest::addColumn<QString>("way");
    QTest::addRow("%s button", button) << kClick;
    QTest::addRow("title bar") << kTitleBar;
    QTest::addRow("Esc") << kEsc;
    QTest::addRow("Return on %s", button) << kReturnOnButton;
    QTest::addRow("Space on %s", button) << kSpaceOnButton;
}

// Closes the dialog the given way; `button` is the one that closes it.
inline void close(QWidget* dialog, QAbstractButton* button, const QString& way)
{
    if (way == kTitleBar) {
        dialog->close();
    } else if (way == kClick) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (way == kEnter) {
        QTest::keyClick(dialog, Qt::Key_Return);
    } else if (way == kEsc) {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
    } else {
        QVERIFY2(way == kReturnOnButton || way == kSpaceOnButton, qPrintable(way));
        button->setFocus();
        QTest::keyClick(button, way == kSpaceOnButton ? Qt::Key_Space : Qt::Key_Return);
    }
}

} // namespace CloseWays
