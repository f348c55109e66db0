/*
 * Shows the built-in HTML help pages in a window with a contents list, history buttons and a text
 * search. HelpWindow is the lasting object the program talks to; it makes a HelpPane on demand and
 * holds it by QPointer, because the pane deletes itself when closed. A topic number becomes a
 * resource address on the way in, and topicOf turns the browser's address back into a number, so
 * the list follows links and history as well as direct requests. The pane reads its geometry from
 * the settings file when built and writes it back when destroyed.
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
#include <QScreen>
#include <QStyle>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// The topics are linked into the program from a static library, so their
// resources are registered by hand before the first use.
static void registerHelpResources()
{
    // The static initialiser runs once, however often the function is called. The function stands
    // outside the namespaces because Q_INIT_RESOURCE declares an external function and does not
    // work inside one.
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
    // Paths and addresses are both built here, so the resources are registered before a page is
    // looked up. Context 14 gives /help/en/14.html in English and /help/14.html in Japanese.
    registerHelpResources();
    const auto folder = interfaceLanguage() == Language::English ? QStringLiteral("/help/en") : QStringLiteral("/help");
    return QStringLiteral("%1/%2.html").arg(folder).arg(context);
}

QString topicPath(int context)
{
    // QFile takes resource paths with a leading colon, while the browser needs the qrc: scheme
    // used in topicUrl.
    return u':' + topicFile(context);
}

QUrl topicUrl(int context)
{
    return QUrl(QStringLiteral("qrc:") + topicFile(context));
}

int topicOf(const QUrl& url)
{
    bool ok = false;
    // The part of the file name before the first dot is the number: 14.html gives 14. A name that
    // is no number, or an empty address, gives 0, the value of HelpTopic::None.
    const int context = url.fileName().section(u'.', 0, 0).toInt(&ok);
    return ok ? context : 0;
}

const QString geometryKey = QStringLiteral("help/geometry");

// The program's own settings file, where QSettings() keeps it, when it is
// safe to open (see link::isSafeSettingsFile); nullptr otherwise, and the
// window's place is then neither restored nor kept.
std::unique_ptr<QSettings> programSettings()
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName()
        + QStringLiteral(".conf");
    if (!link::isSafeSettingsFile(file))
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

// The child widgets are created without a parent; the layouts and the splitter give them one
// further down, and the pane then owns them.
HelpPane::HelpPane(const QList<HelpTopic>& contents)
    : contents_(new QListWidget), browser_(new QTextBrowser), back_(new QToolButton), forward_(new QToolButton),
      search_(new QLineEdit), splitter_(new QSplitter)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("ヘルプ"));
    // Closing deletes the pane, which runs the destructor that stores the geometry and clears
    // HelpWindow's pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(tr("目次"));
    for (const HelpTopic topic : contents) {
        auto* item = new QListWidgetItem(HelpWindow::topicTitle(contextNumber(topic)), contents_);
        item->setData(Qt::UserRole, contextNumber(topic));
    }
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(tr("ヘルプ本文"));
    // Links are followed inside the browser and are not handed to the desktop's own browser.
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

    splitter_->addWidget(contents_);
    splitter_->addWidget(browser_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);

    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(splitter_, 1);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    // Links, back and forward change the page without passing through showTopic, so the list is
    // brought into step from this signal.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpPane::followSource);
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    // Depending on the desktop's style, one click can send both this signal and itemActivated; the
    // second call finds the page already shown and does not load it again.
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    for (const QKeySequence& closing : {QKeySequence(QKeySequence::Close), QKeySequence(Qt::CTRL | Qt::Key_W),
                                        QKeySequence(Qt::Key_Escape)}) {
        auto* shortcut = new QShortcut(closing, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    // Needs the filled list, and has to come before the resize, which reads the minimum width set
    // here: a list of 260 gives a window 710 wide.
    fitContents();
    resize(std::max(680, contents_->minimumWidth() + 450), 480);
    // Restored last, so that a remembered geometry replaces the default size. Without a stored
    // value the byte array is empty and the default stays.
    if (const auto settings = programSettings())
        restoreGeometry(settings->value(geometryKey).toByteArray());
}

void HelpPane::fitContents()
{
    int longest = 0;
    for (int row = 0; row < contents_->count(); ++row)
        longest = std::max(longest, contents_->fontMetrics().horizontalAdvance(contents_->item(row)->text()));
    // An item's text stands inside the focus frame's margins; the list has
    // its frame and may show a scroll bar.
    QStyle* style = contents_->style();
    const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, contents_) + 1);
    const int width = longest + itemMargins + 2 * contents_->frameWidth()
        + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, contents_) + 4;
    contents_->setMinimumWidth(width);
    const QList<int> sizes = splitter_->sizes();
    // The text side gives up what the list gains: sizes of 180 and 500 with a needed width of 240
    // become 240 and 440. The text side is kept at 1 or more.
    if (sizes.size() == 2 && sizes[0] < width)
        splitter_->setSizes({width, std::max(sizes[1] - (width - sizes[0]), 1)});
    else if (sizes.size() == 2 && sizes[0] == 0)
        splitter_->setSizes({width, 450});
}

void HelpPane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Both changes can alter the text widths and style metrics that fitContents measured.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitContents();
}

void HelpPane::placeBeside(const QWidget* owner)
{
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = owner->frameGeometry();
    // The window's frame around its contents, as far as it is known yet.
    const QSize frame = frameGeometry().size() - size();
    // QRect::right() is the last pixel inside, not the one after it. On a screen 1920 wide
    // starting at 0, an owner at 400 that is 1000 wide ends at 1399; with 2 pixels of frame, 518
    // remain on the right and 398 on the left.
    const int rightRoom = room.right() - beside.right() - frame.width();
    const int leftRoom = beside.left() - room.left() - frame.width();
    // The right side wins when the window fits there, even if the left has more room. In the
    // example neither side holds a width of 680, so the larger right side is taken and the window
    // narrows to 518, unless its minimum is larger.
    const bool right = rightRoom >= width() || rightRoom >= leftRoom;
    const int shown = std::max(std::min(width(), right ? rightRoom : leftRoom), minimumSizeHint().width());
    resize(shown, height());
    int x = right ? beside.right() + 1 : beside.left() - shown - frame.width();
    // The inner std::max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. A window too large for the screen thus starts at its left edge, and likewise at
    // its top for y.
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - shown - frame.width()));
    const int y =
        std::clamp(beside.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height() - frame.height()));
    move(x, y);
}

HelpPane::~HelpPane()
{
    // Nothing is stored when either check refuses the file. The settings object lives to the end
    // of this statement and writes the value out when it is destroyed.
    if (const auto settings = programSettings(); settings && link::preparePrivateSettingsFile(settings->fileName()))
        settings->setValue(geometryKey, saveGeometry());
}

void HelpPane::showTopic(int context)
{
    // A number without a page in the interface language falls back to topic 1, the main menu's.
    const QUrl url = topicUrl(HelpWindow::hasTopic(context) ? context : 1);
    if (browser_->source() != url)
        browser_->setSource(url);
    // Called directly because an unchanged page sends no sourceChanged, yet the list's current row
    // may have moved away from it.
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
    // Nothing was found below the cursor, so the search starts once more from the top. If that
    // fails too, the cursor stays at the top and the earlier selection is gone.
    QTextCursor top = browser_->textCursor();
    top.movePosition(QTextCursor::Start);
    browser_->setTextCursor(top);
    return browser_->find(text);
}

void HelpPane::followSource(const QUrl& source)
{
    const int context = topicOf(source);
    // A topic that is not in the contents matches no row, and the list keeps its current one.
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
    // The heading must be a plain h2 element on one line, as the dot does not match a line break.
    // A page without one is listed under its number.
    static const QRegularExpression heading(QStringLiteral("<h2>(.*?)</h2>"));
    const QRegularExpressionMatch match = heading.match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1) : QString::number(context);
}

void HelpWindow::showTopic(QWidget* owner, HelpTopic topic)
{
    // The help window stands on its own, like a separate viewer: it stays
    // when the screen that opened it closes. It opens beside the window
    // that asked for it, not over it.
    const bool opening = !pane_;
    // An open pane is reused and stays where the user put it; only a new one is placed beside the
    // owner. Without an owner it keeps its restored or default geometry.
    if (opening)
        pane_ = new HelpPane(contents_);
    pane_->showTopic(contextNumber(topic));
    pane_->show();
    // Shown first, so that its frame is known.
    if (opening && owner)
        pane_->placeBeside(owner->window());
    pane_->raise();
    pane_->activateWindow();
}

void HelpWindow::quit()
{
    if (pane_)
        pane_->close();
}

} // namespace ravonel::shell
