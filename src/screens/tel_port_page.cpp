// The layout of the TEL port pages (Ana_A, Ana_B).
#include "widgets/form_builder.h"
#include "screens/settings_page.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// Ana_A, Ana_B: the eleven option registers of TEL port 1 or 2, then its own address.
PageTable telPortTable(int port);

namespace {

// Each option group in its frame, the buttons side by side (call waiting's
// longer captions one below the other).
QGroupBox* groupFrame(SettingsPage& page, const char* name)
{
    const QString group = QLatin1String(name);
    QBoxLayout* row = group == QLatin1String("Option1") ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    QGroupBox* frame = page.frameFor(group, row, {8, 2, 8, 4});
    for (QAbstractButton* button : page.options(group)->buttons())
        row->addWidget(button);
    row->addStretch(1);
    return frame;
}

QGroupBox* nested(SettingsPage& page, const char* name, const char* title, QGroupBox* first, QGroupBox* second)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    QGroupBox* outer = page.frame(QLatin1String(name), SettingsPage::caption(title), column, {6, 2, 6, 6});
    column->addWidget(first);
    column->addWidget(second);
    return outer;
}

QWidget* layOutTelPortPage(SettingsPage& page)
{
    QHash<QString, QGroupBox*> frames;
    for (const char* group :
         {"Option9", "Option13", "Option6", "Option19", "Option3", "Option5", "Option8", "Option11", "Option14", "Option1", "Option2"})
        frames.insert(QLatin1String(group), groupFrame(page, group));
    auto frame = [&frames](const char* group) { return frames.value(QLatin1String(group)); };
    QGroupBox* numberDisplay = nested(page, "FrameNumberDisplay", QT_TRANSLATE_NOOP("SettingsPage", "ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ"),
                                      frame("Option3"), frame("Option11"));
    QGroupBox* modemDialIn = nested(page, "FrameModemDialIn", QT_TRANSLATE_NOOP("SettingsPage", "ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ"), frame("Option5"),
                                    frame("Option14"));

    // The own address and subaddress, each with its label.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    QGroupBox* addressFrame = page.frameFor(QStringLiteral("Text1"), fields, {8, 2, 8, 6});
    for (int row = 0; row < 2; ++row) {
        QLineEdit* box = page.textBox(QStringLiteral("Text%1").arg(row + 1));
        QLabel* label = widgets::makeLabel(QStringLiteral("Label%1").arg(row + 1), box->accessibleName());
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
    }
    fields->setColumnStretch(1, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    for (QPushButton* button : {page.applyButton(), page.cancelButton()}) {
        button->setMinimumHeight(30);
        buttonRow->addWidget(button);
    }

    // Three columns: the port's basic settings on top, the caller
    // information services below them, the own address and the buttons last.
    auto* grid = new QGridLayout(page.body());
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(frame("Option9"), 0, 0);
    grid->addWidget(frame("Option13"), 0, 1);
    grid->addWidget(frame("Option6"), 0, 2);
    grid->addWidget(frame("Option19"), 1, 0);
    grid->addWidget(frame("Option8"), 1, 1);
    grid->addWidget(frame("Option2"), 1, 2);
    grid->addWidget(numberDisplay, 2, 0);
    grid->addWidget(modemDialIn, 2, 1);
    grid->addWidget(frame("Option1"), 2, 2);
    grid->addWidget(addressFrame, 3, 0, 1, 2);
    grid->addLayout(buttonRow, 3, 2, Qt::AlignBottom);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    return nullptr;
}

} // namespace

extern const PageDesign telPortPage{&telPortTable, {"Command1", "Command2", DefaultButton::Cancel}, &layOutTelPortPage};

} // namespace ravonel::screens
