/*
 * Walks the visible child widgets of a shown window, asks the widget's style for the rectangle its
 * text is drawn in, and compares that with the text's size by font metrics. The walk goes depth
 * first, and the faults gather in a checker made anew for each call. Drop-down menus are judged by
 * pictures instead: the menu is opened, grabbed at its own width and again wider, and the same
 * item areas are compared. The window must already be shown, because hidden widgets are skipped
 * and would give an empty, fault-free result.
 */
#include "layout_check.h"
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDir>
#include <QImage>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextDocumentFragment>

namespace ravonel::test {

namespace {

// QLineEdit's maximum length unless set.
constexpr int maxLengthUnlimited = 32767;

// Falls back to the class name, so that a fault line still says what kind of control it is about
// when the object has no name.
QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

QString describe(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Controls the check looks into: everything but Qt's own parts of composite
// controls (scroll bars, the field of a spin box, ...).
bool isOwnPart(const QWidget* w)
{
    // Qt gives the internal children of its composite widgets names with this prefix, for example
    // the viewport of a scroll area.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// The walk stops at these types: the control's own place and text are checked, but nothing inside
// it is, including whatever a scroll area holds.
bool hasOwnParts(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QLineEdit*>(w);
}

QList<QWidget*> visibleControls(QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isWindow() drops dialogs and menus that are merely owned by this parent: their geometry
        // is in screen coordinates and cannot be compared with the siblings'. isVisible() is also
        // false when an ancestor is hidden.
        if (w && !w->isWindow() && w->isVisible() && !isOwnPart(w))
            out << w;
    }
    return out;
}

class Checker {
public:
    QStringList run(QWidget* window)
    {
        // The window itself serves only as the outer bound; its own size and text are not checked.
        checkChildrenOf(window);
        return faults_;
    }

private:
    void fault(const QWidget* w, const QString& what) { faults_ << nameOf(w) + QStringLiteral(": ") + what; }

    void checkChildrenOf(QWidget* parent)
    {
        const QList<QWidget*> controls = visibleControls(parent);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i];
            checkPlace(w, parent);
            // Starting at i + 1 reports each overlapping pair once, under the earlier child.
            // Controls that only touch pass: one at x 0 with width 50 ends at pixel 49, so a
            // neighbour at x 50 does not intersect it.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (w->geometry().intersects(controls[j]->geometry()))
                    fault(w, QStringLiteral("overlaps ") + nameOf(controls[j]));
            }
            checkText(w);
            if (!hasOwnParts(w))
                checkChildrenOf(w);
        }
    }

    void checkPlace(QWidget* w, QWidget* parent)
    {
        // Size comes first, so a collapsed control gives one fault and is not also reported as
        // lying outside.
        if (w->width() <= 0 || w->height() <= 0)
            fault(w, QStringLiteral("has no size (%1)").arg(describe(w->size())));
        else if (!parent->rect().contains(w->geometry()))
            fault(w, QStringLiteral("lies outside ") + nameOf(parent));
    }

    // needed: the text's size in the control's font; room: where it is shown.
    void checkFits(const QWidget* w, QSize needed, QRect room, const QString& what)
    {
        // An exact fit passes. A text of 80x15 in a room of 80x14 fails on its height alone.
        if (needed.width() > room.width() || needed.height() > room.height())
            fault(w, QStringLiteral("%1 needs %2 but has %3").arg(what, describe(needed), describe(room.size())));
    }

    void checkText(QWidget* w)
    {
        QStyle* style = w->style();
        const QFontMetrics fm = w->fontMetrics();
        // A control that matches none of the branches below gets no text check.
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->title().isEmpty())
                return;
            // The style computes its rectangles from this option alone, so it has to mirror the
            // box's state; a missing field would give the room of a differently drawn box.
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            opt.text = box->title();
            opt.textAlignment = box->alignment();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (box->isCheckable())
                opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            // The title's room as the style wants it in a frame of any width
            // (it may draw titles in bold), against what it gets in this one.
            QStyleOptionGroupBox unbounded = opt;
            // Only the width is made practically unlimited (1048576 pixels); the height stays, so
            // the two label rectangles differ only through the frame's width.
            unbounded.rect = QRect(0, 0, 1 << 20, box->height());
            const QRect wanted = style->subControlRect(QStyle::CC_GroupBox, &unbounded, QStyle::SC_GroupBoxLabel, box);
            const QSize needed(wanted.width(), fm.height());
            if (!box->rect().contains(label))
                fault(box, QStringLiteral("title needs %1 and sticks out of the frame").arg(describe(needed)));
            checkFits(box, needed, label, QStringLiteral("title"));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                return;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            // For radio buttons and check boxes the contents exclude the indicator, so the caption
            // is held against the space beside it.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (auto* push = qobject_cast<QPushButton*>(button)) {
                if (push->autoDefault())
                    opt.features |= QStyleOptionButton::AutoDefaultButton;
                if (push->isDefault())
                    opt.features |= QStyleOptionButton::DefaultButton;
            } else if (qobject_cast<QRadioButton*>(button)) {
                contents = QStyle::SE_RadioButtonContents;
            } else if (qobject_cast<QCheckBox*>(button)) {
                contents = QStyle::SE_CheckBoxContents;
            } else {
                return; // tool buttons show icons
            }
            // With the mnemonic flag "&Open" is measured as "Open", as the button draws it.
            checkFits(button, fm.size(Qt::TextShowMnemonic, button->text()),
                      style->subElementRect(contents, &opt, button), QStringLiteral("caption"));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            QString text = label->text();
            if (text.isEmpty())
                return;
            // Markup is removed before measuring; otherwise "<b>On</b>" would count as nine
            // characters instead of two.
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                text = QTextDocumentFragment::fromHtml(text).toPlainText();
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
            // Wrapped text gets the room's width and a free height, so too much text shows up as
            // height: three lines of 15 pixels need 45 and fail in a room 30 high. A single word
            // wider than the room still fails on width.
            const QSize needed = label->wordWrap()
                ? fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags | Qt::TextWordWrap, text).size()
                : fm.size(flags, text);
            checkFits(label, needed, room, QStringLiteral("text"));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            opt.rect = edit->rect();
            opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
            opt.state |= QStyle::State_Sunken;
            // The text area as the box paints it: inside its frame and text
            // margins, less the box's own margin of 2 by 1 pixels.
            const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                                   .marginsRemoved(edit->textMargins())
                                   .adjusted(2, 1, -2, -1);
            // displayText() is what the box paints, so a masked entry is measured by its mask
            // characters.
            checkFits(edit, QSize(fm.horizontalAdvance(edit->displayText()), fm.height()), room, QStringLiteral("text"));
            // A box that takes a limited number of digits shows them all.
            if (edit->maxLength() < maxLengthUnlimited)
                checkFits(edit, QSize(fm.horizontalAdvance(QString(edit->maxLength(), u'0')), fm.height()), room,
                          QStringLiteral("%1 digits").arg(edit->maxLength()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.frame = combo->hasFrame();
            opt.currentText = combo->currentText();
            opt.subControls = QStyle::SC_All;
            // The edit field leaves out the arrow, so item texts are measured against the part
            // that really shows them.
            const QRect room = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            // A drop-down list may show any of its items; an editable one shows what is typed.
            QStringList texts{combo->currentText()};
            if (!combo->isEditable()) {
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            }
            for (const QString& text : std::as_const(texts))
                checkFits(combo, fm.size(0, text), room, QStringLiteral("item \"%1\"").arg(text));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions()) {
                if (!action->isVisible())
                    continue;
                // An action without a rectangle counts as not shown, just like one that crosses
                // the bar's edge.
                const QRect place = bar->actionGeometry(action);
                if (place.isEmpty() || !bar->rect().contains(place))
                    fault(bar, QStringLiteral("menu \"%1\" is not shown whole").arg(action->text()));
            }
        }
    }

    QStringList faults_;
};

} // namespace

QStringList layoutFaults(QWidget* window)
{
    return Checker().run(window);
}

QStringList menuFaults(QMenu* menu)
{
    QStringList faults;
    // popup() returns at once, unlike exec(), so the events must be processed before the width and
    // the item rectangles are read.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    const int width = menu->width();
    // The rectangles are taken before the menu is widened, because widening changes them; both
    // pictures are later cut at these same places.
    QList<std::pair<QAction*, QRect>> items;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            items.append({action, menu->actionGeometry(action)});
    }
    const QImage asShown = menu->grab().toImage();
    // The same menu with room to spare: an item the style cut or elided
    // draws differently there.
    menu->setFixedWidth(width + 400);
    const QImage roomy = menu->grab().toImage();
    // Fixing the width set both limits, so both are released before the old width is restored;
    // otherwise the menu would stay 400 pixels too wide for later use.
    menu->setMinimumWidth(0);
    menu->setMaximumWidth(QWIDGETSIZE_MAX);
    menu->hide();
    menu->resize(width, menu->height());
    // Grabbed pictures are in device pixels, item rectangles in logical ones. At a ratio of 1.5,
    // an item at x 10 and 124 wide is compared from 15 over (124 - 24) * 1.5 = 150 pixels.
    const qreal ratio = asShown.devicePixelRatio();
    // The right edge holds the frame and the margin, which move with the width.
    constexpr int edge = 24;
    for (const auto& [action, place] : std::as_const(items)) {
        const QRect compared(QPoint(qRound(place.left() * ratio), qRound(place.top() * ratio)),
                             QSize(qRound((place.width() - edge) * ratio), qRound(place.height() * ratio)));
        // The empty case must be tested first: QImage::copy() takes a null rectangle to mean the
        // whole picture.
        if (place.isEmpty() || asShown.copy(compared) != roomy.copy(compared))
            faults << QStringLiteral("%1: item \"%2\" is not shown whole in %3 pixels")
                          .arg(menu->objectName(), action->text())
                          .arg(width);
    }
    return faults;
}

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("RAVONEL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    // Lets pending layout and paint events run, so the picture shows the window's current state.
    QApplication::processEvents();
    // Saving creates no directories, so the folder must exist already; a picture of the same name
    // is replaced.
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace ravonel::test
