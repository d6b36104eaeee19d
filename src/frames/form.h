#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>


// A window of the program. The object lasts the whole run; its on-screen window and controls
// exist only while it is loaded. load() builds the controls from their design values and runs
// Load; unload() destroys the window and its controls but keeps the object's own variables.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QObject* parent = nullptr);
    ~Form() override;

    bool isLoaded() const { return m_window != nullptr; }
    // The top-level window while loaded, else nullptr.
    QWidget* widget() const { return m_window; }

    // Builds the window and runs Load; nothing happens when it is loaded already.
    void load();
    // Destroys the window and its controls; the object's variables keep their values.
    void unload();
    // Makes the window visible (loading it first if it is not loaded).
    void show();
    void hide();

signals:
    // The user closed the window with its close box; it has been unloaded.
    void closedByUser();
    void unloaded();

protected:
    // Builds the top-level window and its controls from their design values.
    virtual QWidget* createControls() = 0;
    // Forgets every pointer to a control: the controls are about to be destroyed.
    virtual void releaseControls() = 0;
    // The window's Load event.
    virtual void Form_Load() {}
    // Runs before the controls go: stop timers, finish what must not go on without them.
    virtual void Form_Unload() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};
