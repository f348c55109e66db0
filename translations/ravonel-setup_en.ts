<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AutomaticBackup</name>
    <message>
        <source>設定の自動バックアップ %1 を書き込めませんでした。<byte value="xd"/>（%2）<byte value="xd"/>処理は続けます。</source>
        <translation>The automatic backup of the settings, %1, could not be written.<byte value="xd"/>(%2)<byte value="xd"/>The action goes on.</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>設定ファイル (*.txt)</source>
        <translation>Settings files (*.txt)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>ファイルに保存</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>自動バックアップ %1  ROM %2</source>
        <translation>Automatic backup %1  ROM %2</translation>
    </message>
    <message>
        <source>ほかのファイルを選ぶ...</source>
        <translation>Choose another file...</translation>
    </message>
    <message>
        <source>開くファイル:</source>
        <translation>File to open:</translation>
    </message>
    <message>
        <source>初期化の前</source>
        <translation>before a factory reset</translation>
    </message>
    <message>
        <source>バージョンアップの前</source>
        <translation>before a firmware update</translation>
    </message>
    <message>
        <source>ファイルから復元の前</source>
        <translation>before a restore from file</translation>
    </message>
    <message>
        <source>自動バックアップ %1  %2  ROM %3</source>
        <translation>Automatic backup %1  %2  ROM %3</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>ｴﾗｰﾒｯｾｰｼﾞ</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>入力ｴﾗｰ</source>
        <translation>Invalid entry</translation>
    </message>
    <message>
        <source>ATｺﾏﾝﾄﾞｴﾗｰ</source>
        <translation>AT command error</translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀ初期化ｴﾗｰ</source>
        <translation>Could not read the settings</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ</source>
        <translation>Could not read the file</translation>
    </message>
    <message>
        <source>COMﾎﾟｰﾄ %1 がｵｰﾌﾟﾝできません。</source>
        <translation>COM port %1 cannot be opened.</translation>
    </message>
    <message>
        <source>%1: ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑ (PID %2 %3) が使用中です。</source>
        <translation>%1: another program (PID %2 %3) is using the port.</translation>
    </message>
    <message>
        <source>%1: ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑが使用中です。</source>
        <translation>%1: another program is using the port.</translation>
    </message>
    <message>
        <source>%1: ｱｸｾｽが拒否されました。</source>
        <translation>%1: permission denied.</translation>
    </message>
    <message>
        <source>%1: ｱｸｾｽが拒否されました。ｸﾞﾙｰﾌﾟ %2 に参加し (sudo usermod -aG %2 $USER)、ﾛｸﾞｲﾝし直してください。</source>
        <translation>%1: permission denied. Add your user to the group %2 (sudo usermod -aG %2 $USER) and log in again.</translation>
    </message>
    <message>
        <source>%1: ｱｸｾｽが拒否されました (所有者 %2、ｸﾞﾙｰﾌﾟ %3、ﾓｰﾄﾞ %4)。</source>
        <translation>%1: permission denied (owner %2, group %3, mode %4).</translation>
    </message>
    <message>
        <source>このﾎﾟｰﾄにはﾃﾞﾊﾞｲｽが割り当てられていません。</source>
        <translation>No device is set for this port.</translation>
    </message>
    <message>
        <source>%1: ﾃﾞﾊﾞｲｽがありません。</source>
        <translation>%1: no such device.</translation>
    </message>
    <message>
        <source>%1: ｼﾘｱﾙﾃﾞﾊﾞｲｽではありません。</source>
        <translation>%1: not a serial device.</translation>
    </message>
    <message>
        <source>%1: ﾄﾞﾗｲﾊﾞが回線の設定を受け付けませんでした。</source>
        <translation>%1: the driver refused the line settings.</translation>
    </message>
    <message>
        <source>%1: ﾃﾞﾊﾞｲｽが応答しません。</source>
        <translation>%1: the device does not respond.</translation>
    </message>
    <message>
        <source>%1: ｱﾀﾞﾌﾟﾀが応答しません。</source>
        <translation>%1: no adapter answered.</translation>
    </message>
    <message>
        <source>ﾎﾟｰﾄは %1 bit/s で動作できません。</source>
        <translation>The port cannot run at %1 bit/s.</translation>
    </message>
    <message>
        <source>CTSがｵﾌです。ｱﾀﾞﾌﾟﾀの電源が切れているか、ｹｰﾌﾞﾙがRTS/CTSを通していない可能性があります。</source>
        <translation>CTS is low: the adapter may be off, or the cable does not carry RTS/CTS.</translation>
    </message>
    <message>
        <source>DSRもｵﾌです。電源の入った機器がつながっていないようです。</source>
        <translation>DSR is low as well: nothing that is switched on seems to be connected.</translation>
    </message>
    <message>
        <source>CDがｵﾝです。ｱﾀﾞﾌﾟﾀはﾃﾞｰﾀ通信中で、ｺﾏﾝﾄﾞを受け付けない可能性があります。</source>
        <translation>CD is high: the adapter may be in a data call, where it takes no commands.</translation>
    </message>
    <message>
        <source>ﾛｯｸﾌｧｲﾙ %1 (所有者 %2) が残っています。作ったﾌﾟﾛｸﾞﾗﾑ (PID %3 %4) はもう動いていません。<byte value="xd"/>端末で sudo rm %1 を実行して削除してください。</source>
        <translation>The lock file %1 (owner %2) was left behind by a program (PID %3 %4) that no longer runs.<byte value="xd"/>Remove it in a terminal with: sudo rm %1</translation>
    </message>
    <message>
        <source>ファイル %1 を書き込めませんでした。<byte value="xd"/>（%2）<byte value="xd"/>処理は続けます。</source>
        <translation>The file %1 could not be written.<byte value="xd"/>(%2)<byte value="xd"/>The action goes on.</translation>
    </message>
    <message>
        <source>バージョンアップの処理を開始できませんでした。<byte value="xd"/>（%1）</source>
        <translation>The firmware update could not be started.<byte value="xd"/>(%1)</translation>
    </message>
    <message>
        <source>ﾛｯｸﾌｧｲﾙ %1 は通常のﾌｧｲﾙではなく、ﾛｯｸとして使えません。<byte value="xd"/>端末で sudo rm %2%1 を実行して削除してください。</source>
        <translation>The lock file %1 is not a regular file and cannot serve as a lock.<byte value="xd"/>Remove it in a terminal with: sudo rm %2%1</translation>
    </message>
    <message>
        <source>ﾛｯｸﾌｧｲﾙ %1 (所有者 %2) が残っていますが、ﾌﾟﾛｸﾞﾗﾑを示していません。<byte value="xd"/>端末で sudo rm %1 を実行して削除してください。</source>
        <translation>The lock file %1 (owner %2) was left behind and names no program.<byte value="xd"/>Remove it in a terminal with: sudo rm %1</translation>
    </message>
    <message>
        <source>COMﾎﾟｰﾄ %1 はバージョンアップ実行中です（プロセス %2）。<byte value="xd"/>バージョンアップ実行中の目印：%3</source>
        <translation>COM port %1 is in use by a firmware update (process %2).<byte value="xd"/>The update note: %3</translation>
    </message>
    <message>
        <source>Ravonelがバージョンアップ未完状態のため、<byte value="xd"/>バージョンアップ以外の機能を実行することができません。</source>
        <translation>The Ravonel&apos;s firmware update is unfinished,<byte value="xd"/>so only Firmware Update can be used.</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>ファイル %1 に保存できませんでした。<byte value="xd"/>（%2）</source>
        <translation>The file %1 could not be saved.<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>ファイルから復元</source>
        <translation>Restore from file</translation>
    </message>
    <message>
        <source>ファイル %1 の設定は本体と同じです。<byte value="xd"/>書き込むものはありません。</source>
        <translation>The settings in the file %1 are the same as the Ravonel&apos;s.<byte value="xd"/>There is nothing to write.</translation>
    </message>
    <message>
        <source>ファイルを開いて編集</source>
        <translation>Open file and edit</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません。<byte value="xd"/>%2</source>
        <translation>The file %1 cannot be opened.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>%1 行目：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>%1 または %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1～%2（%3 刻み）</source>
        <translation>%1 to %2 in steps of %3</translation>
    </message>
    <message>
        <source>画面にない設定 %1</source>
        <translation>the setting %1, which no window shows</translation>
    </message>
    <message>
        <source>「%1」の「%2」</source>
        <translation>&quot;%2&quot; on &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ファイルを読めません（%1）。</source>
        <translation>The file cannot be read (%1).</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>ふつうのファイルではありません（フォルダや装置など）。</source>
        <translation>This is not a plain file (a folder or a device).</translation>
    </message>
    <message>
        <source>1 MiB より大きいファイルです（設定ファイルは 4 KB ほどです）。</source>
        <translation>The file is larger than 1 MiB (a settings file is about 4 KB).</translation>
    </message>
    <message>
        <source>設定の行ではありません（「=」がありません）：%1</source>
        <translation>This is not a settings line (it has no &quot;=&quot;): %1</translation>
    </message>
    <message>
        <source>%1 は %2 行目にもあります。</source>
        <translation>%1 is already given on line %2.</translation>
    </message>
    <message>
        <source>%1 の値の「\」のあとには「\」「r」「n」しか書けません。</source>
        <translation>In the value of %1, a &quot;\&quot; may only be followed by &quot;\&quot;, &quot;r&quot; or &quot;n&quot;.</translation>
    </message>
    <message>
        <source>このプログラムの知らない設定です：%1</source>
        <translation>This program does not know this setting: %1</translation>
    </message>
    <message>
        <source>%1 は、アドレスとサブアドレスを別々の行に書きます。</source>
        <translation>%1 takes its number and its subaddress on lines of their own.</translation>
    </message>
    <message>
        <source>%1：ファイルの値 %2 に数字（0～9）以外の文字があります。</source>
        <translation>%1: the file&apos;s value %2 holds more than the digits 0 to 9.</translation>
    </message>
    <message numerus="yes">
        <source>%1：ファイルの値は %n 桁ですが、%2 桁までしか入りません。</source>
        <translation>
            <numerusform>%1: the file&apos;s value has %n digit, but it takes at most %2.</numerusform>
            <numerusform>%1: the file&apos;s value has %n digits, but it takes at most %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1：ファイルの値 %2 は数ではありません。</source>
        <translation>%1: the file&apos;s value %2 is not a number.</translation>
    </message>
    <message>
        <source>%1：%2 の行がありません。</source>
        <translation>%1: the %2 line is missing.</translation>
    </message>
    <message>
        <source>%1：サブアドレスだけがあり、アドレスがありません。</source>
        <translation>%1: the file gives a subaddress but no number.</translation>
    </message>
    <message>
        <source>設定の行が一つもありません。</source>
        <translation>The file holds no settings line.</translation>
    </message>
    <message>
        <source>ファイルは %1 の本体のものですが、この本体は %2 です。</source>
        <translation>The file was saved from an adapter with %1; this adapter has %2.</translation>
    </message>
    <message>
        <source>%1 は、この本体のROM（バージョン %2）にない設定です。</source>
        <translation>This adapter&apos;s ROM (version %2) does not have %1.</translation>
    </message>
    <message>
        <source>%1 は、ファイルのROM（バージョン %2）にない設定です。</source>
        <translation>The file&apos;s ROM (version %2) does not have %1.</translation>
    </message>
    <message>
        <source>%1：ファイルの値は %2 ですが、このROM（バージョン %3）で設定できるのは %4 です。</source>
        <translation>%1: the file has %2, but on this ROM (version %3) it takes %4.</translation>
    </message>
    <message>
        <source>ファイルに本体のROMバージョン（romText の行）がありません。</source>
        <translation>The file does not name the adapter&apos;s ROM version (its romText line).</translation>
    </message>
    <message>
        <source>読めるファイルを選んでください。</source>
        <translation>Choose a file that can be read.</translation>
    </message>
    <message>
        <source>この本体で「ファイルに保存」したファイルを選んでください。</source>
        <translation>Choose a file saved from this adapter with &quot;Save to file&quot;.</translation>
    </message>
    <message>
        <source>この本体で「ファイルに保存」したファイルを選ぶか、ファイルのこの行を直してください。</source>
        <translation>Choose a file saved from this adapter with &quot;Save to file&quot;, or correct this line of the file.</translation>
    </message>
    <message>
        <source>「ファイルに保存」で保存したファイルを選んでください。</source>
        <translation>Choose a file saved with &quot;Save to file&quot;.</translation>
    </message>
    <message>
        <source>ファイル %1 の %2 行目：<byte value="xd"/>%3<byte value="xd"/>何も書き込んでいません。</source>
        <translation>File %1, line %2:<byte value="xd"/>%3<byte value="xd"/>Nothing was written.</translation>
    </message>
    <message>
        <source>ファイル %1：<byte value="xd"/>%2<byte value="xd"/>何も書き込んでいません。</source>
        <translation>File %1:<byte value="xd"/>%2<byte value="xd"/>Nothing was written.</translation>
    </message>
    <message>
        <source>ファイルに保存</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>本体の設定をファイル %1 に保存しました。</source>
        <translation>The adapter&apos;s settings were saved in the file %1.</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>、</source>
        <extracomment>Between two ticked items of a list.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>分&#x3000;（0～10）</source>
        <translation>min (0–10)</translation>
    </message>
    <message>
        <source>0：監視しない</source>
        <translation>0: no timeout</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>使用する（ＢＡＣＰ）</source>
        <translation>On (BACP)</translation>
    </message>
    <message>
        <source>スループットＢＯＤ</source>
        <translation>Throughput BOD</translation>
    </message>
    <message>
        <source>無通信監視時間</source>
        <translation>Idle timeout</translation>
    </message>
    <message>
        <source>パソコンのＥＲ信号を監視する</source>
        <translation>Follow the PC&apos;s DTR</translation>
    </message>
    <message>
        <source>常時 ＯＮ</source>
        <translation>Always on</translation>
    </message>
    <message>
        <source>ＥＲ信号制御</source>
        <translation>Data terminal ready (DTR/ER)</translation>
    </message>
    <message>
        <source>自己ｱﾄﾞﾚｽ</source>
        <translation>Own number</translation>
    </message>
    <message>
        <source>自己ｻﾌﾞｱﾄﾞﾚｽ</source>
        <translation>Own subaddress</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>発信／着信時に使用する</source>
        <translation>Outgoing and incoming calls</translation>
    </message>
    <message>
        <source>発信時に使用する</source>
        <translation>Outgoing calls</translation>
    </message>
    <message>
        <source>着信時に使用する</source>
        <translation>Incoming calls</translation>
    </message>
    <message>
        <source>リソースＢＯＤ</source>
        <translation>Resource bandwidth on demand (BOD)</translation>
    </message>
    <message>
        <source>リンク追加算出時間</source>
        <translation>Add-link period</translation>
    </message>
    <message>
        <source>リンク削除算出時間</source>
        <translation>Drop-link period</translation>
    </message>
    <message>
        <source>リンク追加しきい値</source>
        <translation>Add-link threshold</translation>
    </message>
    <message>
        <source>リンク削除しきい値</source>
        <translation>Drop-link threshold</translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀ</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>発信者番号通知</source>
        <translation>Outgoing number presentation</translation>
    </message>
    <message>
        <source>発信者番号通知する</source>
        <translation>Present my number</translation>
    </message>
    <message>
        <source>発信者番号通知しない</source>
        <translation>Withhold my number</translation>
    </message>
    <message>
        <source>Zelanﾈｯﾄ６４申込内容に従う</source>
        <translation>As subscribed (Zelan Net 64)</translation>
    </message>
    <message>
        <source>ｉ・ナンバー情報１</source>
        <translation>i-Number 1</translation>
    </message>
    <message>
        <source>ｉ・ナンバー情報２</source>
        <translation>i-Number 2</translation>
    </message>
    <message>
        <source>i・ナンバー情報３</source>
        <translation>i-Number 3</translation>
    </message>
    <message>
        <source>ｉ・ナンバー電話番号</source>
        <translation>i-Number phone numbers</translation>
    </message>
    <message>
        <source>ｉ・ナンバー着信設定</source>
        <translation>Ports rung by each i-Number</translation>
    </message>
    <message>
        <source>発信ポート番号指定</source>
        <translation>Outgoing i-Number</translation>
    </message>
    <message>
        <source>・ 発信者番号通知を「通知しない」、「通知する」に設定し、ｉ・ナンバーを「使用する」にした場合、必ず各ポートの設定画面で自己アドレスを入力してください。</source>
        <translation>• When outgoing number presentation is &quot;Withhold my number&quot; or &quot;Present my number&quot; and i-Number is &quot;On&quot;, enter each port&apos;s own number on its settings screen.</translation>
    </message>
    <message>
        <source>ＴＥＬ１ポート着信する</source>
        <translation>Answer on TEL1 port</translation>
    </message>
    <message>
        <source>ＴＥＬ２ポート着信する</source>
        <translation>Answer on TEL2 port</translation>
    </message>
    <message>
        <source>データポート着信する</source>
        <translation>Answer on data port</translation>
    </message>
    <message>
        <source>サブアドレスなし着信選択</source>
        <translation>Accept calls without subaddress</translation>
    </message>
    <message>
        <source>グローバル着信選択</source>
        <translation>Accept global calls</translation>
    </message>
    <message>
        <source>ｉ・ナンバー</source>
        <translation>i-Number (up to three numbers on one ISDN line)</translation>
    </message>
    <message>
        <source>ｉ・ナンバー情報３</source>
        <translation>i-Number 3</translation>
    </message>
    <message>
        <source>サブアドレス</source>
        <translation>Subaddress</translation>
    </message>
    <message>
        <source>全クリア</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>着信転送&#x3000;転送元アドレス・転送先アドレス設定</source>
        <translation>Call forwarding: from and to numbers</translation>
    </message>
    <message>
        <source>契約者回線番号用</source>
        <translation>Calls to subscriber number</translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙｲﾝ1/i・ﾅﾝﾊﾞｰ1用</source>
        <translation>Calls to dial-in 1/i-Number 1</translation>
    </message>
    <message>
        <source>ﾀﾞｲﾔﾙｲﾝ2/i・ﾅﾝﾊﾞｰ2用</source>
        <translation>Calls to dial-in 2/i-Number 2</translation>
    </message>
    <message>
        <source>停電時 ＴＥＬ１の鳴動</source>
        <translation>TEL1 ringing in a power failure</translation>
    </message>
    <message>
        <source>ブザー鳴動  （ＴＡが鳴動）</source>
        <translation>Adapter&apos;s buzzer</translation>
    </message>
    <message>
        <source>リンガ鳴動</source>
        <translation>Telephone&apos;s ringer</translation>
    </message>
    <message>
        <source>優先着信ポート指定</source>
        <translation>Preferred incoming port</translation>
    </message>
    <message>
        <source>指定しない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>ＴＥＬ１ポート</source>
        <translation>TEL1 port</translation>
    </message>
    <message>
        <source>契約者回線番号</source>
        <translation>Subscriber number</translation>
    </message>
    <message>
        <source>三者通話</source>
        <translation>Three-way calling</translation>
    </message>
    <message>
        <source>通信中転送</source>
        <translation>Call transfer</translation>
    </message>
    <message>
        <source>話者切替タイマ</source>
        <translation>Party switch time</translation>
    </message>
    <message>
        <source>着信転送</source>
        <translation>Call forwarding</translation>
    </message>
    <message>
        <source>転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし</source>
        <translation>No announcements, no user info</translation>
    </message>
    <message>
        <source>転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし</source>
        <translation>Forwarding announcement, no user info</translation>
    </message>
    <message>
        <source>転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり</source>
        <translation>Origin announcement, user info</translation>
    </message>
    <message>
        <source>転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり</source>
        <translation>Both announcements, user info</translation>
    </message>
    <message>
        <source>転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり</source>
        <translation>No announcements, user info</translation>
    </message>
    <message>
        <source>着信転送トーキ設定</source>
        <translation>Forwarding announcements</translation>
    </message>
    <message>
        <source>転送先アドレス</source>
        <translation>Forward to</translation>
    </message>
    <message>
        <source>転送元アドレス</source>
        <translation>Forward from</translation>
    </message>
    <message>
        <source>転送元ｻﾌﾞｱﾄﾞﾚｽ</source>
        <translation>From subaddress</translation>
    </message>
    <message>
        <source>ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ</source>
        <translation>Number Display (caller ID)</translation>
    </message>
    <message>
        <source>ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ</source>
        <translation>Modem Dial-in (called number)</translation>
    </message>
    <message>
        <source>疑似キャッチホン</source>
        <translation>Simulated call waiting</translation>
    </message>
    <message>
        <source>擬似キャッチホン</source>
        <translation>Simulated call waiting</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>通信クラス</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>電話</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>ＦＡＸ</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>識別着信</source>
        <translation>Answer by called number</translation>
    </message>
    <message>
        <source>受話音量調整</source>
        <translation>Receiver volume</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>呼出信号設定</source>
        <translation>Ringing signal</translation>
    </message>
    <message>
        <source>呼出信号１</source>
        <translation>Ringing 1</translation>
    </message>
    <message>
        <source>呼出信号２</source>
        <translation>Ringing 2</translation>
    </message>
    <message>
        <source>発信電話番号通知</source>
        <translation>Show caller&apos;s number</translation>
    </message>
    <message>
        <source>着信電話番号通知</source>
        <translation>Pass on called number</translation>
    </message>
    <message>
        <source>転送元電話番号通知</source>
        <translation>Forwarding party&apos;s number</translation>
    </message>
    <message>
        <source>発ｻﾌﾞｱﾄﾞﾚｽ付加設定</source>
        <translation>Add caller&apos;s subaddress</translation>
    </message>
    <message>
        <source>着ｻﾌﾞｱﾄﾞﾚｽ付加設定</source>
        <translation>Add called subaddress</translation>
    </message>
    <message>
        <source>キャッチホン</source>
        <translation>Call waiting</translation>
    </message>
    <message>
        <source>Zelanキャッチホン</source>
        <translation>Zelan call waiting</translation>
    </message>
    <message>
        <source>着信拒否</source>
        <translation>Call rejection</translation>
    </message>
</context>
<context>
    <name>Windows</name>
    <message>
        <source>ポート共通設定</source>
        <translation>Common Port Settings</translation>
    </message>
    <message>
        <source>ＴＥＬ１ポート設定</source>
        <translation>TEL1 Port Settings</translation>
    </message>
    <message>
        <source>短縮ダイヤル（TEL1ﾎﾟｰﾄ）</source>
        <translation>Speed Dial (TEL1 Port)</translation>
    </message>
    <message>
        <source>短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)</source>
        <translation>Speed Dial (TEL1 Port)</translation>
    </message>
    <message>
        <source>ＴＥＬ２ポート設定</source>
        <translation>TEL2 Port Settings</translation>
    </message>
    <message>
        <source>短縮ダイヤル（TEL2ﾎﾟｰﾄ）</source>
        <translation>Speed Dial (TEL2 Port)</translation>
    </message>
    <message>
        <source>短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)</source>
        <translation>Speed Dial (TEL2 Port)</translation>
    </message>
    <message>
        <source>ＴＥＬ１・２ポート共通設定</source>
        <translation>TEL1/TEL2 Common Settings</translation>
    </message>
    <message>
        <source>データポート設定</source>
        <translation>Data Port Settings</translation>
    </message>
    <message>
        <source>各種データ表示</source>
        <translation>View Data</translation>
    </message>
    <message>
        <source>通信料金</source>
        <translation>Call Charges</translation>
    </message>
    <message>
        <source>通信記録</source>
        <translation>Communication Log</translation>
    </message>
    <message>
        <source>製品情報</source>
        <translation>Product Information</translation>
    </message>
    <message>
        <source>バージョンアップ</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ファイルから復元</source>
        <translation>Restore from file</translation>
    </message>
</context>
<context>
    <name>ravonel::display::ChargesScreen</name>
    <message>
        <source>ＴＥＬ１ポート</source>
        <translation>TEL1 port</translation>
    </message>
    <message>
        <source>ＴＥＬ２ポート</source>
        <translation>TEL2 port</translation>
    </message>
    <message>
        <source>データポート</source>
        <translation>Data port</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>直前の料金情報</source>
        <translation>Last call</translation>
    </message>
    <message>
        <source>累積料金情報</source>
        <translation>Total to date</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>累積料金情報をｸﾘｱします。</source>
        <translation>The total to date of each port will be cleared.</translation>
    </message>
</context>
<context>
    <name>ravonel::display::DisplayMenu</name>
    <message>
        <source>各種データ表示</source>
        <translation>View Data</translation>
    </message>
    <message>
        <source>選択メニュー</source>
        <translation>Select a View</translation>
    </message>
</context>
<context>
    <name>ravonel::display::LogScreen</name>
    <message>
        <source>通信記録</source>
        <translation>Communication Log</translation>
    </message>
    <message>
        <source>通信記録ををｸﾘｱします。</source>
        <translation>The communication log will be cleared.</translation>
    </message>
</context>
<context>
    <name>ravonel::display::ProductInfoScreen</name>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>製品名称</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ravonel::display::ReadingScreen</name>
    <message>
        <source>ｸﾘｱ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ravonel::screens::SettingsPage</name>
    <message>
        <source>登録</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>変更した設定はまだ登録されていません。<byte value="xd"/>変更を破棄して閉じますか？</source>
        <translation>The changed settings have not been applied yet.<byte value="xd"/>Discard the changes and close?</translation>
    </message>
</context>
<context>
    <name>ravonel::settings_file_menu::RestoreWindow</name>
    <message>
        <source>書き込む</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>本体の値</source>
        <translation>Ravonel&apos;s value</translation>
    </message>
    <message>
        <source>ファイルの値</source>
        <translation>File&apos;s value</translation>
    </message>
    <message>
        <source>書き込む設定</source>
        <translation>Settings to write</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>本体とファイルとで値が違う設定：</source>
        <translation>Settings that differ between the Ravonel and the file:</translation>
    </message>
    <message>
        <source>（このROMにない設定：書き込みません）</source>
        <translation>(not in this ROM: not written)</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message numerus="yes">
        <source>%n 件の設定を書き込みました。</source>
        <translation>
            <numerusform>%n setting was written.</numerusform>
            <numerusform>%n settings were written.</numerusform>
        </translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>%1 を書き込めませんでした（%2）。</source>
        <translation>%1 could not be written (%2).</translation>
    </message>
    <message>
        <source>%1 を書き込みましたが、読み返せませんでした（%2）。</source>
        <translation>%1 was written but could not be read back (%2).</translation>
    </message>
    <message>
        <source>%1 に %2 を書き込みましたが、本体は %3 のままです。</source>
        <translation>%2 was written to %1, but the Ravonel still holds %3.</translation>
    </message>
    <message>
        <source><byte value="xd"/>書き込んだ設定：%1<byte value="xd"/>ほかの設定は送っていません。</source>
        <translation><byte value="xd"/>Written before it: %1<byte value="xd"/>The other settings were not sent.</translation>
    </message>
    <message>
        <source>コマンドを送れませんでした</source>
        <translation>the command could not be sent</translation>
    </message>
    <message>
        <source>デバイスがなくなりました</source>
        <translation>the device is gone</translation>
    </message>
    <message>
        <source>本体がERRORを返しました</source>
        <translation>the Ravonel answered ERROR</translation>
    </message>
    <message>
        <source>応答がありません</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>応答の形が違います</source>
        <translation>the reply had an unexpected form</translation>
    </message>
    <message>
        <source>応答が終わりません</source>
        <translation>the reply did not end</translation>
    </message>
    <message>
        <source>原因は不明です</source>
        <translation>cause unknown</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between two places in a list of settings.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>元に戻せなかった設定：%1（%2）</source>
        <translation>Settings that could not be undone: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%n 件の設定を元に戻しました。</source>
        <translation>
            <numerusform>%n setting was undone.</numerusform>
            <numerusform>%n settings were undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ravonel::shell::HelpPane</name>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>ヘルプ本文</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>検索:</source>
        <translation>Search:</translation>
    </message>
</context>
<context>
    <name>ravonel::shell::MainMenu</name>
    <message>
        <source>Ravonel設定ユーティリティ</source>
        <translation>Ravonel Setup Utility</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <comment>menu item</comment>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>初期化(&amp;I)</source>
        <translation>&amp;Initialize</translation>
    </message>
    <message>
        <source>初期値に戻す(&amp;F)</source>
        <translation>Restore &amp;Factory Settings</translation>
    </message>
    <message>
        <source>設定ユーティリティ</source>
        <translation>Setup Utility</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ravonel設定ユーティリティ<byte value="xd"/><byte value="xd"/>                 Ｖｅｒ１．３０<byte value="xd"/></source>
        <translation>Ravonel Setup Utility<byte value="xd"/><byte value="xd"/>Version 1.30<byte value="xd"/></translation>
    </message>
    <message>
        <source>初期値に戻す</source>
        <translation>Restore Factory Settings</translation>
    </message>
    <message>
        <source>Ravonelの設定内容を初期値に戻します。<byte value="xd"/>（ただし、短縮ﾀﾞｲﾔﾙ、ｉ･ﾅﾝﾊﾞｰ電話番号、自己ｱﾄﾞﾚｽ、<byte value="xd"/>&#x3000;自己ｻﾌﾞｱﾄﾞﾚｽ、契約者回線番号、着信転送先ｱﾄﾞﾚｽ、<byte value="xd"/>&#x3000;着信転送元ｱﾄﾞﾚｽ、着信転送元ｻﾌﾞｱﾄﾞﾚｽおよび通信<byte value="xd"/>&#x3000;記録は初期化しません。）</source>
        <translation>Restore the Ravonel&apos;s factory settings?<byte value="xd"/>(Speed dials, i-Number phone numbers, own numbers and<byte value="xd"/> own subaddresses, the subscriber number, call forwarding<byte value="xd"/> numbers and subaddresses and the communication log<byte value="xd"/> are kept.)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Store Settings</translation>
    </message>
    <message>
        <source>設定値をRavonelの不揮発性メモリに書き込みますか？<byte value="xd"/>（書き込まない場合、設定値はRavonelの電源を切ると<byte value="xd"/>  保存されません｡）</source>
        <translation>Store the settings in the Ravonel&apos;s non-volatile memory?<byte value="xd"/>(If you do not, the settings are lost when the Ravonel<byte value="xd"/>  is switched off.)</translation>
    </message>
    <message>
        <source>設定ファイル(&amp;F)</source>
        <translation>&amp;Settings file</translation>
    </message>
    <message>
        <source>ファイルに保存(&amp;S)...</source>
        <translation>&amp;Save to file...</translation>
    </message>
    <message>
        <source>ファイルから復元(&amp;R)...</source>
        <translation>&amp;Restore from file...</translation>
    </message>
    <message>
        <source>ファイルを開いて編集(&amp;E)...</source>
        <translation>Open file and &amp;edit...</translation>
    </message>
    <message>
        <source>Ravonel設定ユーティリティ - %1</source>
        <translation>Ravonel Setup Utility - %1</translation>
    </message>
    <message>
        <source>変更した設定をファイル %1 に保存しますか？</source>
        <translation>Save the changed settings into the file %1?</translation>
    </message>
    <message>
        <source>ファイル %1 に保存できませんでした。<byte value="xd"/>（%2）</source>
        <translation>The file %1 could not be saved.<byte value="xd"/>(%2)</translation>
    </message>
    <message>
        <source>Ravonelの設定内容を初期値に戻しました。</source>
        <translation>The Ravonel&apos;s settings were restored to the factory settings.</translation>
    </message>
    <message>
        <source>戻す前の設定は自動バックアップ %1 にあります。</source>
        <translation>The settings from before are in the automatic backup %1.</translation>
    </message>
    <message>
        <source>ファイルを編集するため、本体との接続を終えます。</source>
        <translation>To edit a file, the program lets go of the adapter.</translation>
    </message>
    <message>
        <source>ファイルに保存</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>設定をファイル %1 に保存しました。</source>
        <translation>The settings were saved in the file %1.</translation>
    </message>
    <message>
        <source>ファイル %1 を編集しています（本体には接続していません）。</source>
        <translation>Editing the file %1 (no adapter is connected).</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>本体に接続(&amp;C)</source>
        <translation>&amp;Connect to the adapter</translation>
    </message>
    <message>
        <source>ファイルに保存(&amp;S)</source>
        <translation>&amp;Save to file</translation>
    </message>
</context>
<context>
    <name>ravonel::shell::PortChoiceWindow</name>
    <message>
        <source>通信ﾎﾟｰﾄ選択</source>
        <translation>Select COM Port</translation>
    </message>
    <message>
        <source>通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。</source>
        <translation>Choose another COM port and click &quot;OK&quot;.</translation>
    </message>
    <message>
        <source>プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。</source>
        <translation>To exit the program, click &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>通信ﾎﾟｰﾄ</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>Device</translation>
    </message>
</context>
<context>
    <name>ravonel::shell::ResetWindow</name>
    <message>
        <source>初期化</source>
        <translation>Initialize</translation>
    </message>
    <message>
        <source>データを初期化中です．．．</source>
        <translation>Initializing the data...</translation>
    </message>
</context>
<context>
    <name>ravonel::shell::Screen</name>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>ravonel::shell::SplashWindow</name>
    <message>
        <source>Ravonel設定ユーティリティ</source>
        <translation>Ravonel Setup Utility</translation>
    </message>
    <message>
        <source>プログラムを起動中です．．．</source>
        <translation>Starting the program...</translation>
    </message>
</context>
<context>
    <name>ravonel::update::FirmwareUpdateScreen</name>
    <message>
        <source>バージョンアップファイルではありません</source>
        <translation>Not a firmware update file</translation>
    </message>
    <message>
        <source>%1 バイト&#x3000;SHA-256 %2</source>
        <translation>%1 bytes  SHA-256 %2</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>次の設定をバージョンアップ前の値に戻して保存しました。</source>
        <translation>These settings were set back to their values from before the update and stored:</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>バージョンアップ後の設定を読み出せなかったため、バージョンアップ前の設定を書き戻せませんでした。</source>
        <translation>The settings could not be read after the update, so the settings from before it were not written back.</translation>
    </message>
    <message>
        <source>バージョンアップ前の設定「%1」を書き戻せませんでした。書き戻した設定は保存されていません。</source>
        <translation>The setting “%1” from before the update could not be written back. The settings written back are not stored.</translation>
    </message>
    <message>
        <source>書き戻した設定を保存できませんでした。電源を切るまでの設定です。</source>
        <translation>The settings written back could not be stored. They last until the adapter is switched off.</translation>
    </message>
    <message>
        <source>バージョンアップ前の設定のバックアップはありません。</source>
        <translation>There is no backup of the settings from before the update.</translation>
    </message>
    <message>
        <source>バージョンアップ前の設定はバックアップ %1 に残しています。</source>
        <translation>The settings from before the update are kept in the backup %1.</translation>
    </message>
    <message>
        <source>次のコマンドで書き戻しを終えてください：</source>
        <translation>To finish writing them back, run:</translation>
    </message>
    <message>
        <source>選択したファイルはバージョンアップファイルではありません。</source>
        <translation>The chosen file is not a firmware update file.</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>ファイルの種類</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ディレクトリ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>バージョンアップファイル</source>
        <translation>Update file</translation>
    </message>
    <message>
        <source>バージョンアップ開始</source>
        <translation>Start Update</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認</source>
        <translation>Confirm Update</translation>
    </message>
    <message>
        <source>本当に実行してよろしいですか？</source>
        <translation>Do you really want to update the firmware?</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了</source>
        <translation>Update Complete</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。<byte value="xd"/>設定ﾕｰﾃｨﾘﾃｨを終了します。</source>
        <translation>The firmware update is complete.<byte value="xd"/>The setup utility will now exit.</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗</source>
        <translation>Update Failed</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。<byte value="xd"/>設定ﾕｰﾃｨﾘﾃｨを終了します。</source>
        <translation>The firmware update failed.<byte value="xd"/>The setup utility will now exit.</translation>
    </message>
</context>
<context>
    <name>ravonel::update::TransferWindow</name>
    <message>
        <source>％ 経過</source>
        <translation>% done</translation>
    </message>
    <message>
        <source>バージョンアップ実行中</source>
        <translation>Updating Firmware</translation>
    </message>
    <message>
        <source>接続を確認しています．．．</source>
        <translation>Checking the connection...</translation>
    </message>
    <message>
        <source>ファイル読み込み中．．．</source>
        <translation>Reading the file...</translation>
    </message>
    <message>
        <source>バージョンアップ実行中．．．</source>
        <translation>Updating the firmware...</translation>
    </message>
</context>
</TS>
