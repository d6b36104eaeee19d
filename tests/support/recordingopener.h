#pragma once
#include "platform/urlopener.h"

#include <QList>
#include <QUrl>
#include <functional>
#include <utility>

// Records every address handed to the desktop and answers as told; restores the opener
// installed before when it goes. An opening taken but failing later is reported by
// failLater(), as the desktop's opener would once it has ended.
class RecordingOpener final : public UrlOpener {
public:
    RecordingOpener() : m_previous(setUrlOpener(this)) {}
    ~RecordingOpener() override { setUrlOpener(m_previous); }
    bool open(const QUrl& url, std::function<void()> failedLater) override
    {
        opened.append(url);
        if (succeed)
            pending.append(std::move(failedLater));
        return succeed;
    }
    // Reports every opening taken so far as failed, in order.
    void failLater()
    {
        const QList<std::function<void()>> failing = std::exchange(pending, {});
        for (const std::function<void()>& failed : failing)
            if (failed)
                failed();
    }
    QList<QUrl> opened;
    bool succeed = true;
    QList<std::function<void()>> pending;

private:
    UrlOpener* m_previous;
};
