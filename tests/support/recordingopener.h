#pragma once
#include "platform/urlopener.h"

#include <QList>
#include <QUrl>

// Records every address handed to the desktop and answers as told; restores the opener
// installed before when it goes.
class RecordingOpener final : public UrlOpener {
public:
    RecordingOpener() : m_previous(setUrlOpener(this)) {}
    ~RecordingOpener() override { setUrlOpener(m_previous); }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeed;
    }
    QList<QUrl> opened;
    bool succeed = true;

private:
    UrlOpener* m_previous;
};
