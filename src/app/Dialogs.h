#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

// Every modal box and file dialog of the console goes through this seam, so tests can answer them
// from a script instead of blocking.
class Dialogs {
public:
    enum class Icon { Information, Warning };

    virtual ~Dialogs() = default;

    // A modal box with the text and one OK button.
    virtual void showMessage(const QString &text) = 0;

    // A modal Yes/No box; true on Yes. Most callers use ask() below.
    virtual bool confirm(const QString &text, Icon icon) = 0;

    // A save-file dialog with its title, the proposed file name and a Qt name filter
    // ("CSV 파일 (*.csv);;모든 파일 (*.*)"); the chosen path, empty when cancelled.
    virtual QString saveFileName(const QString &title, const QString &suggestedName,
                                 const QString &filter) = 0;

    // The Yes/No question with a follow-up: the follow-up runs before ask() returns, and only on
    // Yes. It carries whatever the asking handler captured by value when it asked.
    bool ask(const QString &text, const std::function<void()> &onYes, Icon icon = Icon::Information)
    {
        const bool yes = confirm(text, icon);
        if (yes && onYes)
            onYes();
        return yes;
    }
};

// The real boxes: QMessageBox and QFileDialog over the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void showMessage(const QString &text) override;
    bool confirm(const QString &text, Icon icon) override;
    QString saveFileName(const QString &title, const QString &suggestedName,
                         const QString &filter) override;

    QString title() const;

private:
    QWidget *m_parent;
};

} // namespace app
