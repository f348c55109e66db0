#include "shell/small_windows.h"
#include "shell/center_on_screen.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace ravonel::shell {

namespace {
constexpr Qt::WindowFlags fixedWithoutControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QLabel* busyLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1"));
    QFont font = label->font();
    font.setPointSizeF(14.25);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, parent->width(), parent->height());
    return label;
}
} // namespace

KIDOU::KIDOU() : QDialog(nullptr, fixedWithoutControlBox)
{
    setObjectName(QStringLiteral("KIDOU"));
    setWindowTitle(QStringLiteral("Ravonel設定ユーティリティ"));
    setFixedSize(twips(3765) + 40, twips(585) + 12);
    busyLabel(this, QStringLiteral("プログラムを起動中です．．．"));
}

void KIDOU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!centred_) {
        centred_ = true;
        CenterOnScreen(this);
    }
    BringToForeground(this);
}

void KIDOU::closeEvent(QCloseEvent* event)
{
    // Only the program closes the splash (with hide()); the user cannot.
    event->ignore();
}

ComSel::ComSel(int failedPort)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(new QButtonGroup(this)), failedPort_(failedPort), chosen_(failedPort)
{
    setObjectName(QStringLiteral("ComSel"));
    setWindowTitle(QStringLiteral("通信ﾎﾟｰﾄ選択"));
    setFixedSize(twips(4980), twips(3000));

    auto* hint1 = new QLabel(QStringLiteral("通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。"), this);
    hint1->setObjectName(QStringLiteral("Label1"));
    hint1->setGeometry(12, 8, width() - 24, 20);
    auto* hint2 = new QLabel(QStringLiteral("プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"), this);
    hint2->setObjectName(QStringLiteral("Label2"));
    hint2->setGeometry(12, 28, width() - 24, 20);
    hint1->setWordWrap(true);
    hint2->setWordWrap(true);

    auto* frame = new QGroupBox(QStringLiteral("通信ﾎﾟｰﾄ"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(12, 54, width() - 24, 98);
    for (int k = 0; k < 9; ++k) {
        auto* option = new QRadioButton(QStringLiteral("COM%1").arg(k + 1), frame);
        option->setObjectName(QStringLiteral("Option_%1").arg(k));
        option->setAccessibleName(option->text());
        const int column = k / 3, row = k % 3;
        option->setGeometry(20 + column * 100, 22 + row * 24, 90, 22);
        options_->addButton(option, k);
    }

    auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    ok->setObjectName(QStringLiteral("ComSel"));
    ok->setAutoDefault(false);
    ok->setGeometry(width() / 2 - 150, height() - 42, 120, 30);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(width() / 2 + 30, height() - 42, 120, 30);

    connect(ok, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < 9; ++k) {
            if (options_->button(k)->isChecked()) {
                chosen_ = k + 1;
                break;
            }
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        chosen_ = 0;
        accept();
    });
    if (QAbstractButton* failed = options_->button(failedPort_ - 1))
        failed->setChecked(true);
}

void ComSel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
    BringToForeground(this);
}

int ComSel::ask()
{
    chosen_ = failedPort_;
    exec();
    return chosen_;
}

INITIAL::INITIAL(QWidget* parent, std::function<void(QWidget* self)> work)
    : QDialog(parent, fixedWithoutControlBox), work_(std::move(work))
{
    setObjectName(QStringLiteral("INITIAL"));
    setWindowTitle(QStringLiteral("初期化"));
    setFixedSize(twips(3795) + 40, twips(585) + 12);
    setModal(true);
    busyLabel(this, QStringLiteral("データを初期化中です．．．"));
}

void INITIAL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
    BringToForeground(this);
    if (started_)
        return;
    started_ = true;
    // Runs once the window is on the screen, then ends the modal display.
    QTimer::singleShot(0, this, [this] {
        if (work_)
            work_(this);
        finished_ = true;
        accept();
    });
}

void INITIAL::closeEvent(QCloseEvent* event)
{
    if (!finished_)
        event->ignore();
}

} // namespace ravonel::shell
