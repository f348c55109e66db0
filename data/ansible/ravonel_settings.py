#!/usr/bin/python3
# -*- coding: utf-8 -*-
# Ansible module ravonel_settings: a settings file onto the ISDN terminal
# adapter of a managed machine, through ravonelctl --json.

DOCUMENTATION = r'''
---
module: ravonel_settings
short_description: Keep the settings of a Ravonel ISDN terminal adapter as a file gives them
description:
  - Writes the registers of a settings file (one that C(ravonelctl read) printed) to the
    adapter on a serial device of the managed machine, only those whose value differs
    (C(ravonelctl apply --changed)), each read back unless I(verify=false).
  - Idempotent; C(changed) only when a register differed.
  - In check mode nothing is written (C(ravonelctl diff)).
  - In diff mode the before and after of each register that differs, by the window and
    setting of the desktop program that show it.
  - Needs C(ravonelctl) on the managed machine (the ravonelctl package, which installs this module).
version_added: "1.0.0"
options:
  device:
    description: The adapter's serial device on the managed machine, such as C(/dev/serial/by-id/...).
    type: path
    required: true
  src:
    description: The settings file on the managed machine.
    type: path
    required: true
  store:
    description: After writing, keep the settings in the adapter's non-volatile memory (C(ravonelctl store)).
    type: bool
    default: false
  verify:
    description: Read each register back after writing it; a register that holds another value fails the task.
    type: bool
    default: true
author:
  - ravonel-setup developers
'''

EXAMPLES = r'''
- name: The office adapter as the file says
  ravonel_settings:
    device: /dev/serial/by-id/usb-Ravonel_ISDN_TA-if00-port0
    src: /etc/ravonel/office.txt
    store: true
'''

RETURN = r'''
written:
  description: The registers written (register, line, value, place), in the order of the file.
  returned: always
  type: list
  elements: dict
skipped:
  description: Registers the adapter's ROM version lacks (register, line, reason); not written.
  returned: always
  type: list
  elements: dict
unchanged:
  description: How many registers of the file already held their value.
  returned: always
  type: int
stored:
  description: Whether the settings were stored in the adapter's non-volatile memory.
  returned: always
  type: bool
'''

import json

from ansible.module_utils.basic import AnsibleModule


def run_ravonelctl(module, ravonelctl, device, arguments):
    """One ravonelctl --json command; its exit code and document."""
    command = [ravonelctl, '--device', device] + arguments + ['--json']
    rc, out, err = module.run_command(command)
    try:
        document = json.loads(out)
    except ValueError:
        module.fail_json(msg='ravonelctl printed no JSON document: %s' % (err.strip() or out.strip()),
                         rc=rc, cmd=command, stderr=err)
    return rc, document, err


def named(entry):
    place = entry.get('place') or ''
    return '%s (%s)' % (place, entry['register']) if place else entry['register']


def shown(value):
    if isinstance(value, dict):
        return '%s/%s' % (value.get('address', ''), value.get('subaddress', ''))
    return str(value)


def diff_of(changes, device):
    """Before and after, one line per register: 'TEL1 Port Settings / ... ($A1): 1'."""
    before = ''.join('%s: %s\n' % (named(c), shown(c['before'])) for c in changes)
    after = ''.join('%s: %s\n' % (named(c), shown(c['after'])) for c in changes)
    return {'before': before, 'after': after,
            'before_header': '%s (adapter)' % device, 'after_header': '%s (file)' % device}


def failed(module, document, err, **result):
    module.fail_json(msg=document.get('error') or err.strip() or 'ravonelctl failed',
                     messages=document.get('messages', []), **result)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            device=dict(type='path', required=True),
            src=dict(type='path', required=True),
            store=dict(type='bool', default=False),
            verify=dict(type='bool', default=True),
        ),
        supports_check_mode=True,
    )
    device = module.params['device']
    src = module.params['src']
    ravonelctl = module.get_bin_path('ravonelctl', required=True)
    result = dict(changed=False, written=[], skipped=[], unchanged=0, stored=False)

    if module.check_mode:
        rc, document, err = run_ravonelctl(module, ravonelctl, device, ['diff', src])
        if rc not in (0, 1):
            failed(module, document, err, **result)
        differences = document.get('differences', [])
        result.update(changed=bool(differences), unchanged=document.get('unchanged', 0),
                      written=[{'register': d['register'], 'line': d['line'], 'value': d['file'],
                                'place': d.get('place', '')} for d in differences])
        if module._diff:
            result['diff'] = diff_of([dict(d, before=d['adapter'], after=d['file']) for d in differences], device)
        module.exit_json(**result)

    arguments = ['apply', '--changed'] + (['--verify'] if module.params['verify'] else []) + [src]
    rc, document, err = run_ravonelctl(module, ravonelctl, device, arguments)
    written = document.get('written', [])
    result.update(changed=bool(written), written=written, skipped=document.get('skipped', []),
                  unchanged=document.get('unchanged', 0))
    if module._diff:
        result['diff'] = diff_of([dict(w, after=w['value']) for w in written], device)
    if rc != 0:
        failed(module, document, err, failed_register=document.get('failed'), **result)
    if module.params['store'] and written:
        rc, document, err = run_ravonelctl(module, ravonelctl, device, ['store'])
        if rc != 0:
            failed(module, document, err, **result)
        result['stored'] = True
    module.exit_json(**result)


if __name__ == '__main__':
    main()
