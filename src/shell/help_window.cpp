/*
 * Shows help pages from the program's resources beside a contents list. The context number ties
 * the parts together: topicUrl turns it into a page, topicOf reads it back from the page's file
 * name, and followSource uses it to select the row. Links and history moves reach followSource
 * through sourceChanged, so the list keeps up with them too. HelpWindow makes the pane when it is
 * first needed and makes a new one after the user has closed it.
 */
#include "shell/help_window.h"
#include "link/port_settings.h"
#include "shell/language.h"
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// The topics are linked into the program from a static library, so their
// resources are registered by hand before the first use.
static void registerHelpResources()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, hence this function at global scope;
    // the static runs it once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace ravonel::shell {

namespace {
// The topics of the interface language: /help/N.html, /help/en/N.html.
QString topicFile(int context)
{
    // Both topicPath and topicUrl come through here, so the resources are registered before a page
    // is looked up. The language is read on each call, so a change applies from the next lookup.
    registerHelpResources();
    const auto folder = interfaceLanguage() == Language::English ? QStringLiteral("/help/en") : QStringLiteral("/help");
    return QStringLiteral("%1/%2.html").arg(folder).arg(context);
}

QString topicPath(int context)
{
    return u':' + topicFile(context);
}

QUrl topicUrl(int context)
{
    return QUrl(QStringLiteral("qrc:") + topicFile(context));
}

// "3.html" gives 3; a file name that does not start with a number before its first dot gives 0,
// the value of HelpTopic::None.
int topicOf(const QUrl& url)
{
    bool ok = false;
    const int context = url.fileName().section(u'.', 0, 0).toInt(&ok);
    return ok ? context : 0;
}

const QString geometryKey = QStringLiteral("help/geometry");

// The program's own settings file, where QSettings() keeps it, when it is
// safe to open (see link::isSafeSettingsFile); nullptr otherwise, and the
// window's place is then neither restored nor kept.
std::unique_ptr<QSettings> programSettings()
{
    // The path is put together by hand so that it can be checked before a QSettings object opens
    // the file.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName()
        + QStringLiteral(".conf");
    if (!link::isSafeSettingsFile(file))
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

HelpPane::HelpPane(const QList<HelpTopic>& contents)
    : contents_(new QListWidget), browser_(new QTextBrowser), back_(new QToolButton), forward_(new QToolButton),
      search_(new QLineEdit)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("ヘルプ"));
    // Closing deletes the pane: its destructor then stores the geometry, and the QPointer in
    // HelpWindow becomes null.
    setAttribute(Qt::WA_DeleteOnClose);

    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(tr("目次"));
    for (const HelpTopic topic : contents) {
        // Giving the list as parent also adds the item to it. The number travels in UserRole, so
        // finding a row depends on neither title nor order.
        auto* item = new QListWidgetItem(HelpWindow::topicTitle(contextNumber(topic)), contents_);
        item->setData(Qt::UserRole, contextNumber(topic));
    }
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(tr("ヘルプ本文"));
    // Links between pages open in the browser itself; external ones are not handed to the desktop.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);

    back_->setText(tr("戻る"));
    back_->setAccessibleName(back_->text());
    back_->setEnabled(false);
    forward_->setText(tr("進む"));
    forward_->setAccessibleName(forward_->text());
    forward_->setEnabled(false);
    search_->setPlaceholderText(tr("検索"));
    search_->setAccessibleName(tr("検索"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(tr("検索:"));
    searchLabel->setBuddy(search_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch(1);
    bar->addWidget(searchLabel);
    bar->addWidget(search_, 2);

    auto* splitter = new QSplitter;
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    // Extra width goes to the page, while the contents list keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 450});

    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(splitter, 1);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpPane::followSource);
    // Activation covers the keyboard and itemClicked the single click. Where one action sends both
    // signals, the second showTopic finds the page already set and does not load it again.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });

    // The default size, which stays when no geometry has been stored: restoreGeometry ignores an
    // empty value.
    resize(680, 480);
    if (const auto settings = programSettings())
        restoreGeometry(settings->value(geometryKey).toByteArray());
}

HelpPane::~HelpPane()
{
    if (const auto settings = programSettings())
        settings->setValue(geometryKey, saveGeometry());
}

void HelpPane::showTopic(int context)
{
    // A number without a page in the current language falls back to page 1, the main menu's.
    const QUrl url = topicUrl(HelpWindow::hasTopic(context) ? context : 1);
    // Setting the same source again would lose the reading position. As sourceChanged does not
    // come in that case, followSource is called directly below.
    if (browser_->source() != url)
        browser_->setSource(url);
    followSource(url);
}

int HelpPane::currentTopic() const
{
    return topicOf(browser_->source());
}

bool HelpPane::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (browser_->find(text))
        return true;
    // The search goes on from the cursor, so after the last match it starts once more at the top
    // and comes back to the first.
    QTextCursor top = browser_->textCursor();
    top.movePosition(QTextCursor::Start);
    browser_->setTextCursor(top);
    return browser_->find(text);
}

void HelpPane::followSource(const QUrl& source)
{
    // A page that is not in the contents matches no row and leaves the old selection.
    const int context = topicOf(source);
    for (int row = 0; row < contents_->count(); ++row) {
        if (contents_->item(row)->data(Qt::UserRole).toInt() == context) {
            const QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(row);
        }
    }
}

HelpWindow::HelpWindow(QList<HelpTopic> contents) : contents_(std::move(contents)) {}

HelpWindow::~HelpWindow()
{
    quit();
}

bool HelpWindow::hasTopic(int context)
{
    return QFile::exists(topicPath(context));
}

QString HelpWindow::topicTitle(int context)
{
    QFile file(topicPath(context));
    if (!file.open(QIODevice::ReadOnly))
        return QString::number(context);
    // The shortest match ends at the first closing tag, so two headings on one line are not
    // joined. The dot does not cross line breaks, so a heading must stand on one line. Without a
    // match the number serves as the title.
    static const QRegularExpression heading(QStringLiteral("<h2>(.*?)</h2>"));
    const QRegularExpressionMatch match = heading.match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1) : QString::number(context);
}

void HelpWindow::showTopic(QWidget* /*owner*/, HelpTopic topic)
{
    // The help window stands on its own, like a separate viewer: it stays
    // when the screen that opened it closes.
    if (!pane_)
        pane_ = new HelpPane(contents_);
    // pane_ is null at first and again after the pane was closed and deleted; both cases have made
    // a new pane by now.
    pane_->showTopic(contextNumber(topic));
    pane_->show();
    pane_->raise();
    pane_->activateWindow();
}

void HelpWindow::quit()
{
    if (pane_)
        pane_->close();
}

} // namespace ravonel::shell
