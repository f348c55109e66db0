# fish completion for ravonelctl

set -l commands probe read apply diff store reset charges log update history ports

# The serial devices present by their stable names.
function __ravonelctl_devices
    for device in /dev/serial/by-id/* /dev/ttyUSB* /dev/ttyACM* /dev/ttyS*
        echo $device
    end
end

complete -c ravonelctl -f
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a probe -d 'find the adapter and print one line'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a read -d 'read every register'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a apply -d 'write a file that read printed'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a diff -d 'the registers that differ from a file'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a store -d 'keep the settings in non-volatile memory'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a reset -d 'restore the factory settings'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a charges -d 'print the charges'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a log -d 'print the communication log'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a update -d 'send a firmware image'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a history -d 'the updates and resets made'
complete -c ravonelctl -n "not __fish_seen_subcommand_from $commands" -a ports -d 'COM numbers and serial devices'

complete -c ravonelctl -l com -x -a '1= 2= 3= 4= 5= 6= 7= 8= 9=' -d 'use PATH as the device of COMN'
complete -c ravonelctl -l device -r -F -a '(__ravonelctl_devices)' -d 'use PATH for this run'
complete -c ravonelctl -l port -x -a '1 2 3 4 5 6 7 8 9' -d 'the port to use'
complete -c ravonelctl -l trace -r -F -d 'append a trace of the serial traffic to FILE'
complete -c ravonelctl -s h -l help -d 'show the help and exit'
complete -c ravonelctl -s V -l version -d 'show the version and exit'

complete -c ravonelctl -n '__fish_seen_subcommand_from probe read apply diff store reset charges log ports update history' -l json -d 'print one JSON document'
complete -c ravonelctl -n '__fish_seen_subcommand_from update reset charges log' -s y -l yes -d 'go ahead without asking'
complete -c ravonelctl -n '__fish_seen_subcommand_from update reset' -l no-backup -d 'write no automatic backup'
complete -c ravonelctl -n '__fish_seen_subcommand_from update' -l progress-fd -x -d 'write machine-readable progress to descriptor N'
complete -c ravonelctl -n '__fish_seen_subcommand_from charges log' -l clear -d 'clear first'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply update' -l dry-run -d 'print the commands (apply) or check everything (update) without sending'
complete -c ravonelctl -n '__fish_seen_subcommand_from update' -l sha256 -x -d 'refuse the file unless its SHA-256 digest is HEX'
complete -c ravonelctl -n '__fish_seen_subcommand_from update' -l no-keep-settings -d 'write no settings back after the update'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply diff' -l strict -d 'refuse registers the ROM version lacks'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply' -l changed -d 'write only the registers that differ'
complete -c ravonelctl -n '__fish_seen_subcommand_from read' -l output-dir -r -a '(__fish_complete_directories)' -d 'one listing per adapter in DIR'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply' -l verify -d 'read each register back after writing it'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply' -l atomic -d 'write everything or write back what was written'
complete -c ravonelctl -n '__fish_seen_subcommand_from apply diff update' -F
