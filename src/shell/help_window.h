#pragma once
#include "shell/help_viewer.h"
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QSplitter;
class QTextBrowser;
class QToolButton;

namespace ravonel::shell {

// The help viewer's window: the contents beside the topic, links between
// topics, back and forward, and a search within the shown topic. Its size
// and place are remembered between runs. Escape and Ctrl+W close it; the
// contents list is as wide as its longest topic name.
class HelpPane final : public QWidget {
    Q_OBJECT
public:
    // contents: the topics of the contents list, in its order.
    explicit HelpPane(const QList<HelpTopic>& contents);
    ~HelpPane() override;

    void showTopic(int context);
    int currentTopic() const;
    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }
    // Finds the text after the current selection (from the top when it is
    // not found below); false when the topic does not hold it.
    bool findNext(const QString& text);

    // Places the window beside the owner's window, on the side with room
    // for it (narrowed to the room there when neither side has enough).
    void placeBeside(const QWidget* owner);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Selects the shown topic in the contents.
    void followSource(const QUrl& source);
    // The contents list at the width of its longest topic name.
    void fitContents();

    QListWidget* contents_;
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QLineEdit* search_;
    QSplitter* splitter_;
};

// A small help viewer of the program's own; the topics are HTML pages
// shipped inside the program (resources :/help/<context>.html).
class HelpWindow final : public HelpViewer {
public:
    // contents: the topics of the contents list (shell::helpContents).
    explicit HelpWindow(QList<HelpTopic> contents);
    ~HelpWindow() override;
    void showTopic(QWidget* owner, HelpTopic topic) override;
    void quit() override;

    static bool hasTopic(int context);
    // The topic's heading, the first <h2> of its page.
    static QString topicTitle(int context);
    HelpPane* pane() const { return pane_; }

private:
    QList<HelpTopic> contents_;
    QPointer<HelpPane> pane_;
};

} // namespace ravonel::shell
