#include "shell/help_window.h"
#include <QFile>
#include <QTextBrowser>

namespace ravonel::shell {

namespace {
QString topicPath(int context)
{
    return QStringLiteral(":/help/%1.html").arg(context);
}
} // namespace

HelpWindow::~HelpWindow()
{
    quit();
}

bool HelpWindow::hasTopic(int context)
{
    return QFile::exists(topicPath(context));
}

void HelpWindow::showContext(QWidget* /*owner*/, int context)
{
    // The help window stands on its own, like a separate viewer: it stays
    // when the screen that opened it closes.
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setObjectName(QStringLiteral("HelpWindow"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(520, 420);
    }
    QFile file(topicPath(context));
    QString html;
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    else
        html = QStringLiteral("<p>このトピックはありません。</p>");
    browser_->setHtml(html);
    browser_->setWindowTitle(QStringLiteral("ヘルプ"));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

void HelpWindow::quit()
{
    if (browser_)
        browser_->close();
}

} // namespace ravonel::shell
