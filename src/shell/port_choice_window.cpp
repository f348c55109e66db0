/*
 * Asks for a COM number and lets the user change the device behind it. The button group's ids 0 to
 * 8 stand for COM1 to COM9, and the same index is used for the path lists. Selecting a button puts
 * its path into the device box, and editing the box writes back to the selected button's path.
 * "ＯＫ" compares these paths with the original ones and collects the differences, which the caller
 * reads after ask() and applies itself; the window changes no port map.
 */
#include "shell/port_choice_window.h"
#include "shell/center_on_screen.h"
#include "shell/fixed_window.h"
#include "shell/help_window.h"
#include "widgets/keyboard_rules.h"
#include "widgets/window_scale.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include "widgets/twips.h"
#include "widgets/window_font.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace ravonel::shell {

// The list starts at COM1, so the path of COM n is at index n - 1.
PortDevices portDevices(const link::PortMap& map, const link::SerialPortCatalogue& catalogue)
{
    PortDevices devices;
    for (int n = 1; n <= 9; ++n)
        devices.comPaths << map.pathFor(n);
    devices.present = catalogue.presentPorts();
    return devices;
}

PortChoiceWindow::PortChoiceWindow(int failedPort, HelpViewer* help, PortDevices devices)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(new QButtonGroup(this)), failedPort_(failedPort), chosen_(failedPort)
{
    // A list with fewer than nine paths, such as that of the default argument, is filled up from a
    // default-constructed PortMap, so indexes 0 to 8 exist in both lists.
    for (int n = 1; n <= 9; ++n)
        originalPaths_ << devices.comPaths.value(n - 1, link::PortMap().pathFor(n));
    paths_ = originalPaths_;
    if (help) {
        auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
        connect(helpKey, &QShortcut::activated, this, [this, help] { help->showTopic(this, HelpTopic::Troubleshooting); });
    }
    setObjectName(QStringLiteral("ComSel"));
    setWindowTitle(tr("通信ﾎﾟｰﾄ選択"));
    widgets::useWindowFont(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(4);

    auto* hint1 = new QLabel(tr("通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。"), this);
    hint1->setObjectName(QStringLiteral("Label1"));
    auto* hint2 = new QLabel(tr("プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"), this);
    hint2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(hint1);
    layout->addWidget(hint2);

    // Three columns of three, COM1 to COM3 in the first.
    QGridLayout* grid = nullptr;
    QGroupBox* frame = widgets::makeFrame(QStringLiteral("Frame1"), tr("通信ﾎﾟｰﾄ"), grid);
    grid->setHorizontalSpacing(24);
    for (int k = 0; k < 9; ++k) {
        auto* option = new QRadioButton(QStringLiteral("COM%1").arg(k + 1), frame);
        option->setObjectName(QStringLiteral("Option_%1").arg(k));
        option->setAccessibleName(option->text());
        // Row k % 3 and column k / 3 fill the grid column by column: COM5 has k = 4 and sits in
        // row 1, column 1.
        grid->addWidget(option, k % 3, k / 3);
        options_->addButton(option, k);
    }
    widgets::tabEntersChosenButton(options_);
    layout->addSpacing(4);
    layout->addWidget(frame);
    addDeviceList(layout, devices.present);
    layout->addStretch(1);

    QPushButton* ok = widgets::makeButton(QStringLiteral("ComSel"), tr("ＯＫ"));
    QPushButton* cancel = widgets::makeButton(QStringLiteral("Command2"), tr("ｷｬﾝｾﾙ"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(60);
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(widgets::scaled(QSize(120, 30)));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    fixSize(this, {4980, 3000});

    // If no button is checked, chosen_ keeps the failed port that ask() put there.
    connect(ok, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < 9; ++k) {
            if (options_->button(k)->isChecked()) {
                chosen_ = k + 1;
                break;
            }
        }
        changed_.clear();
        // All nine ports are compared, not just the chosen one, so edits made before switching to
        // another button count too. An emptied path is left out: clearing the box does not take
        // the device away from its port.
        for (int k = 0; k < 9; ++k) {
            if (!paths_[k].isEmpty() && paths_[k] != originalPaths_[k])
                changed_.insert(k + 1, paths_[k]);
        }
        accept();
    });
    // Ends with accept() like "ＯＫ"; the 0 in chosen_ is what tells the caller that the user
    // cancelled.
    connect(cancel, &QPushButton::clicked, this, [this] {
        chosen_ = 0;
        accept();
    });
    for (int k = 0; k < 9; ++k)
        describeButton(k);
    // Connected before the failed port's button is checked below, because that first toggle is
    // what fills the device box. The toggle also reports the button that loses its check, which is
    // skipped.
    connect(options_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            selectPort(id);
    });
    // For a port outside 1 to 9 there is no such button: nothing is checked, selected_ stays -1
    // and text typed into the box belongs to no port.
    if (QAbstractButton* failed = options_->button(failedPort_ - 1))
        failed->setChecked(true);
}

// Builds the editable device box. Each item shows the stable path with description and
// manufacturer in brackets, where known, and carries the bare path as its data; the system path is
// its tooltip. The present devices are added before the signals are connected, so filling the list
// does not touch paths_.
void PortChoiceWindow::addDeviceList(QVBoxLayout* layout, const QList<link::SerialPortEntry>& present)
{
    auto* label = new QLabel(tr("デバイス"), this);
    label->setObjectName(QStringLiteral("DeviceLabel"));
    deviceList_ = new QComboBox(this);
    deviceList_->setObjectName(QStringLiteral("DeviceList"));
    deviceList_->setAccessibleName(label->text());
    deviceList_->setEditable(true);
    deviceList_->setInsertPolicy(QComboBox::NoInsert);
    // A long /dev/serial/by-id name widens the open list, not the window.
    deviceList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    deviceList_->setMinimumContentsLength(24);
    label->setBuddy(deviceList_);
    for (const link::SerialPortEntry& device : present) {
        QStringList about;
        for (const QString& text : {device.description, device.manufacturer})
            if (!text.isEmpty())
                about << text;
        const QString shown =
            about.isEmpty() ? device.stablePath : device.stablePath + QStringLiteral("  (") + about.join(u", ") + u')';
        deviceList_->addItem(shown, device.stablePath);
        deviceList_->setItemData(deviceList_->count() - 1, device.systemPath, Qt::ToolTipRole);
    }
    deviceList_->view()->setMinimumWidth(deviceList_->view()->sizeHintForColumn(0) + 24);
    // Wide enough for every path the window itself can put into the box.
    QStringList paths = paths_;
    for (const link::SerialPortEntry& device : present)
        paths << device.stablePath;
    const QFontMetrics metrics(deviceList_->font());
    int widest = 0;
    for (const QString& path : std::as_const(paths))
        widest = qMax(widest, metrics.horizontalAdvance(path));
    // Asks the style how large a box with the widest path in its edit field has to be, since frame
    // and arrow differ between styles. The larger of this and the box's own minimum becomes the
    // minimum width.
    QStyleOptionComboBox option;
    option.initFrom(deviceList_);
    option.editable = true;
    const QSize box = deviceList_->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                              QSize(widest + 8, metrics.height()), deviceList_);
    deviceList_->setMinimumWidth(qMax(deviceList_->minimumSizeHint().width(), box.width()));
    // A device picked from the list leaves only its path in the box.
    connect(deviceList_, &QComboBox::activated, this,
            [this](int index) { deviceList_->setEditText(deviceList_->itemData(index).toString()); });
    // Runs for typing and for text set by the code. selectPort sets selected_ to -1 to keep its
    // own changes out.
    connect(deviceList_, &QComboBox::editTextChanged, this, [this] {
        if (selected_ < 0)
            return;
        paths_[selected_] = pathInList();
        describeButton(selected_);
    });
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(label);
    row->addWidget(deviceList_, 1);
    layout->addSpacing(4);
    layout->addLayout(row);
}

// Shows another port's path. setCurrentIndex first puts the item's full text, with the
// description, into the box, or clears it if the path is not in the list; setEditText then leaves
// the bare path. If selected_ still named the previous port meanwhile, these texts would overwrite
// that port's path.
void PortChoiceWindow::selectPort(int index)
{
    selected_ = -1; // the text below belongs to no port while it changes
    const int shown = deviceList_->findData(paths_[index]);
    deviceList_->setCurrentIndex(shown);
    deviceList_->setEditText(paths_[index]);
    selected_ = index;
}

// Text equal to a list entry's full text gives that entry's path; other text is taken as a typed
// path, without the spaces around it.
QString PortChoiceWindow::pathInList() const
{
    const QString text = deviceList_->currentText().trimmed();
    const int item = deviceList_->findText(text);
    return item >= 0 ? deviceList_->itemData(item).toString() : text;
}

// The button itself says just "COMn", so its path is given as tooltip and to screen readers;
// called again on each edit to keep both current.
void PortChoiceWindow::describeButton(int index)
{
    QAbstractButton* button = options_->button(index);
    button->setAccessibleDescription(paths_[index]);
    button->setToolTip(paths_[index]);
}

void PortChoiceWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnScreen(this);
    bringToForeground(this);
}

// chosen_ is preset to the failed port, so the close box, which runs neither button's handler,
// returns that port and the caller can try it again.
int PortChoiceWindow::ask()
{
    chosen_ = failedPort_;
    exec();
    return chosen_;
}

} // namespace ravonel::shell
