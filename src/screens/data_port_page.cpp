// The layout of the data port page (Data_1).
#include "widgets/form_builder.h"
#include "screens/settings_page.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::screens {

// Data_1: $N9, &D, #Z, then (from ROM 1.10) $M1 and $M3 (both taken from the
// throughput BOD buttons before $M1 goes out), $M2, $M4, $M5, $M6, $M7.
PageTable dataPortTable(int port);

namespace {

constexpr QMargins frameMargins{6, 0, 6, 4};

// A frame "Frame" + control with the layout, its items 2 pixels apart.
QGroupBox* frameFor(SettingsPage& page, const QString& control, QLayout* layout)
{
    layout->setSpacing(2);
    return page.frameFor(control, layout, frameMargins);
}

QGroupBox* optionFrame(SettingsPage& page, const QString& group)
{
    auto* column = new QVBoxLayout;
    QGroupBox* frame = frameFor(page, group, column);
    for (QAbstractButton* option : page.options(group)->buttons())
        column->addWidget(option);
    return frame;
}

QWidget* layOutDataPortPage(SettingsPage& page)
{
    // The supervision time: the box with its unit, the note below.
    auto* supervisionGrid = new QGridLayout;
    QGroupBox* supervision = frameFor(page, QStringLiteral("Text3"), supervisionGrid);
    QLineEdit* supervisionBox = page.textBox(QStringLiteral("Text3"));
    supervisionBox->setMaximumWidth(supervisionBox->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    supervisionGrid->addWidget(supervisionBox, 0, 0);
    supervisionGrid->addWidget(
        widgets::makeLabel(QStringLiteral("LabelMinutes"), SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "分　（0～10）"))), 0, 1);
    supervisionGrid->addWidget(widgets::makeLabel(QStringLiteral("LabelNoSupervision"),
                                         SettingsPage::caption(QT_TRANSLATE_NOOP("SettingsPage", "0：監視しない"))),
                               1, 0, 1, 2);
    supervisionGrid->setColumnStretch(1, 1);

    QGroupBox* erFrame = optionFrame(page, QStringLiteral("Option3"));
    QGroupBox* throughputFrame = optionFrame(page, QStringLiteral("Option4"));

    auto* resourceGrid = new QGridLayout;
    QGroupBox* resourceFrame = frameFor(page, QStringLiteral("Option2"), resourceGrid);
    QButtonGroup* resourceBod = page.options(QStringLiteral("Option2"));
    for (QAbstractButton* option : resourceBod->buttons()) {
        const int i = resourceBod->id(option);
        resourceGrid->addWidget(option, i / 2, i % 2);
    }
    resourceGrid->setHorizontalSpacing(8);

    // The four lists, two by two: adding a link above, removing one below.
    struct ListPlace {
        const char* name;
        const char* unit;
        int row;
        int column;
    };
    static constexpr ListPlace lists[] = {
        {"Combo1", QT_TRANSLATE_NOOP("SettingsPage", "秒"), 0, 0},
        {"Combo2", QT_TRANSLATE_NOOP("SettingsPage", "％"), 0, 1},
        {"Combo3", QT_TRANSLATE_NOOP("SettingsPage", "秒"), 1, 0},
        {"Combo4", QT_TRANSLATE_NOOP("SettingsPage", "％"), 1, 1},
    };
    auto* listGrid = new QGridLayout;
    listGrid->setSpacing(4);
    for (const ListPlace& place : lists) {
        const QString name = QLatin1String(place.name);
        auto* row = new QHBoxLayout;
        QGroupBox* frame = frameFor(page, name, row);
        QLabel* unit = widgets::makeLabel(QStringLiteral("Label") + name + QStringLiteral("Unit"), SettingsPage::caption(place.unit));
        row->addWidget(page.list(name));
        row->addWidget(unit);
        row->addStretch(1);
        listGrid->addWidget(frame, place.row, place.column);
    }

    // The own address and subaddress side by side.
    auto* addressRow = new QHBoxLayout;
    QGroupBox* addressFrame = frameFor(page, QStringLiteral("Text4"), addressRow);
    addressRow->setSpacing(6);
    for (const auto& [labelName, boxName] : {std::pair{"LabelText4", "Text4"}, std::pair{"LabelText2", "Text2"}}) {
        QLineEdit* box = page.textBox(QLatin1String(boxName));
        QLabel* label = widgets::makeLabel(QLatin1String(labelName), box->accessibleName());
        label->setBuddy(box);
        addressRow->addWidget(label);
        addressRow->addWidget(box, box->maxLength());
    }

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (QPushButton* button : {page.applyButton(), page.cancelButton()})
        buttonRow->addWidget(button);

    // Left: the port's own settings and throughput BOD; right: resource BOD,
    // the lists and the buttons; the address across the bottom.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(supervision);
    left->addWidget(erFrame);
    left->addWidget(throughputFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(resourceFrame);
    right->addLayout(listGrid);
    right->addStretch(1);
    right->addLayout(buttonRow);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* rows = new QVBoxLayout(page.body());
    rows->setContentsMargins(8, 2, 8, 6);
    rows->setSpacing(2);
    rows->addLayout(columns, 1);
    rows->addWidget(addressFrame);
    return nullptr;
}

} // namespace

extern const PageDesign dataPortPage{&dataPortTable, {"Command1", "Command2", DefaultButton::None}, &layOutDataPortPage};

} // namespace ravonel::screens
