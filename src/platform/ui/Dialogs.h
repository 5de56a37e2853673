#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace karovi {

// Message boxes and the open-file dialog behind one interface, so that GUI tests script the
// answers instead of blocking in a modal loop.
class Dialogs {
public:
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~Dialogs() = default;

    // A Yes/No question with the question icon; true only for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // A notice with an OK button. An empty title gives the application's name.
    virtual void notice(QWidget* parent, const QString& title, const QString& text, Icon icon = Icon::Information) = 0;
    // The open-file dialog, starting in `directory`; an empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) = 0;

    // The program's dialogs; real message boxes unless a test installed its own.
    static Dialogs& instance();
    // Installs replacement dialogs (not owned); nullptr restores the real ones.
    static void install(Dialogs* dialogs);
};

// The real, modal implementation.
class WidgetDialogs final : public Dialogs {
public:
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    void notice(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override;
};

}  // namespace karovi
