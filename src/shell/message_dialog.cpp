/*
 * Shows a modal message whose width follows its text. The constructor turns the CR-separated text
 * into a plain-text label, picks icon and buttons from the style and presets the answer that holds
 * if no button is clicked. A click replaces that answer and ends the dialog. The layout keeps the
 * dialog at its size hint, so fitToText changes only the label, before the box is shown and again
 * when font or style changes.
 */
#include "shell/message_dialog.h"
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ravonel::shell {

namespace {

// Both styles with a single button leave the switch and share the return below it.
QDialogButtonBox::StandardButtons buttonsOf(MessageStyle style)
{
    switch (style) {
    case MessageStyle::OkCancelExclamation:
        return QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    case MessageStyle::YesNoCancelExclamation:
        return QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel;
    case MessageStyle::Ok:
    case MessageStyle::OkExclamation:
        break;
    }
    return QDialogButtonBox::Ok;
}

// A path holds no space, so a long one (a /dev/serial/by-id name) could not
// wrap: a zero-width space after each '/', '-' and '_' inside it lets the
// line break there, where the line is wider than the screen. Only the text
// shown gets them.
QString withBreakablePaths(const QString& text)
{
    // Matches each run without white space that has at least one '/'. The Unicode option lets wide
    // spaces, as used in Japanese text, end a run as well.
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    constexpr QChar breakHere(0x200B);
    QString shown;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += QStringView(text).mid(done, match.capturedStart() - done);
        const QString run = match.captured();
        for (qsizetype i = 0; i < run.size(); ++i) {
            shown += run[i];
            // The last character of a run gets no break after it. "/dev/ttyUSB0" gets two, after
            // the first and the second '/'; "a/" gets none.
            if (i + 1 < run.size() && (run[i] == u'/' || run[i] == u'-' || run[i] == u'_'))
                shown += breakHere;
        }
        done = match.capturedEnd();
    }
    shown += QStringView(text).mid(done);
    return shown;
}

MessageAnswer answerOf(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Yes:
        return MessageAnswer::Yes;
    case QDialogButtonBox::No:
        return MessageAnswer::No;
    case QDialogButtonBox::Ok:
        return MessageAnswer::Ok;
    default:
        return MessageAnswer::Cancel;
    }
}

} // namespace

// The preset answer is what answer() returns after the close box: Ok where OK is the one button,
// Cancel for the styles that have a Cancel button.
MessageDialog::MessageDialog(QWidget* parent, const QString& title, const QString& text, MessageStyle style)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      icon_(new QLabel), text_(new QLabel), buttons_(new QDialogButtonBox(buttonsOf(style))),
      answer_(style == MessageStyle::Ok || style == MessageStyle::OkExclamation ? MessageAnswer::Ok
                                                                                 : MessageAnswer::Cancel)
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);
    setModal(true);
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text_->setObjectName(QStringLiteral("MessageText"));
    // Paths and program names may hold characters such as '<'; plain text keeps them from being
    // read as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setText(withBreakablePaths(shown));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAccessibleName(title);
    // Set from the text without the zero-width spaces, so that screen readers do not get them.
    setAccessibleDescription(shown);

    icon_->setObjectName(QStringLiteral("MessageIcon"));
    if (style != MessageStyle::Ok) {
        const int size = this->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_->setPixmap(this->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
        icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    } else {
        icon_->hide();
    }

    // Enter presses the focused button; the first one has the focus.
    const QList<QAbstractButton*> all = buttons_->buttons();
    for (QAbstractButton* button : all) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(true);
    }
    // The answer is stored before done() ends the dialog. Each button ends it with Accepted, so
    // the result of exec() does not tell the buttons apart; callers have to read answer().
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        answer_ = answerOf(buttons_->standardButton(button));
        done(QDialog::Accepted);
    });

    auto* row = new QHBoxLayout;
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addSpacing(8);
    row->addWidget(text_, 1);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addSpacing(6);
    column->addWidget(buttons_);
    // Yes is the default where the style has it, otherwise OK; Cancel never gets the focus at the
    // start.
    const QDialogButtonBox::StandardButton first = buttonsOf(style) & QDialogButtonBox::Yes ? QDialogButtonBox::Yes
                                                                                              : QDialogButtonBox::Ok;
    if (QPushButton* focused = buttons_->button(first)) {
        focused->setDefault(true);
        focused->setFocus();
    }
}

// Measures the box without wrapping first, then wraps the label if the box would be wider than the
// screen. Without a screen room is 0 and the text stays unwrapped.
void MessageDialog::fitToText()
{
    const QScreen* shownOn = screen();
    const int room = shownOn ? shownOn->availableGeometry().width() : 0;
    // Undoes the wrapping and fixed width of an earlier call; otherwise the new measurement would
    // start from the old limit.
    text_->setWordWrap(false);
    text_->setMinimumWidth(0);
    text_->setMaximumWidth(QWIDGETSIZE_MAX);
    layout()->invalidate();
    layout()->activate();
    // Wider than the screen: the lines are broken between words, the box is as wide as the screen.
    const int unwrapped = sizeHint().width();
    if (room > 0 && unwrapped > room) {
        // Everything beside the text: icon, spacing and margins. With a box of 2000 pixels, a text
        // of 1900 and a screen of 1366, around is 100 and the label gets 1266.
        const int around = unwrapped - text_->sizeHint().width();
        text_->setWordWrap(true);
        text_->setFixedWidth(std::max(room - around, 0));
        layout()->activate();
    }
}

// Fits before the base class handles the event, so the box has its final width when it appears.
void MessageDialog::showEvent(QShowEvent* event)
{
    fitToText();
    QDialog::showEvent(event);
}

void MessageDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToText();
}

} // namespace ravonel::shell
