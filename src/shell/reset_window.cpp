/*
 * Hands WorkWindow a closure that does the whole reset while the window is shown. The result and
 * the earlier ROM text stay in members, to be read after run() returns.
 */
#include "shell/reset_window.h"
#include "settings/factory_reset.h"
#include "shell/fixed_window.h"
#include "shell/message_boxes.h"

namespace ravonel::shell {

// The closure keeps references, so session, copy and messages must outlive the run.
ResetWindow::ResetWindow(link::AdapterSession& session, settings::DeviceSettings& copy, MessageBoxes& messages,
                         QWidget* parent)
    : WorkWindow(parent, [this, &session, &copy, &messages](QWidget* self) {
          // Taken before the reset, which reads the adapter back into the same copy.
          romBefore_ = copy.romText;
          result_ = settings::restoreFactorySettings(session, copy);
          switch (result_) {
          case settings::FactoryResetResult::ResetRefused:
          case settings::FactoryResetResult::NotIdentified:
              showCommandError(messages, self);
              break;
          case settings::FactoryResetResult::ReadFailed:
              showInitError(messages, self);
              break;
          // No message for these two; result() still tells them apart.
          case settings::FactoryResetResult::UpdateUnfinished:
          case settings::FactoryResetResult::Done:
              break;
          }
      })
{
    setObjectName(QStringLiteral("INITIAL"));
    setWindowTitle(tr("初期化"));
    busyLabel(this, tr("データを初期化中です．．．"), {3795, 585});
}

} // namespace ravonel::shell
