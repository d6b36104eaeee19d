#pragma once
#include <QWidget>

// Says a message to a screen reader without moving the focus: a notification object, shown
// afresh with each message (screen readers speak a notification when it shows). It draws
// nothing and takes no input.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& message);
};
