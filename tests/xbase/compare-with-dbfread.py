#!/usr/bin/python3
"""Compares `brindlewick-cli dump` with python3-dbfread on every .dbf under a folder.

    tests/xbase/compare-with-dbfread.py build/src/brindlewick-cli DIR [-v]

For each table: dbfread reads it (deleted records included, in the file's order), dump
prints it, and the two are compared field by field, record by record: texts as texts,
numbers as numbers, dates and times as their text, memos as their text (binary memos
by their size), deletion marks included. Prints one line per table and a summary;
exits 1 when a table dbfread reads is read differently, or when dump crashes or hangs.

Where dbfread does not apply what the file says, the comparison applies it for
dbfread: Visual FoxPro's _NullFlags (a null field is printed empty; dbfread shows the
blank bytes) and the length kept in the last byte of a short varchar. When dbfread
cannot decode a table's text in the code page it guesses (or knows no code page for
the language driver), the table is read again with the code page dump names.
"""
import datetime
import decimal
import glob
import os
import re
import subprocess
import sys

import dbfread
from dbfread.memo import BinaryMemo


# Tables the engine reads differently from dbfread on purpose, by file name, with why.
# They are listed in the output but do not fail the comparison.
KNOWN = {
    'lessThanActualRecords.dbf':
        'the header counts 1 record and the file holds 3: the engine trusts the header '
        '(as dBase does), dbfread reads to the end of the file',
    'mazovia.dbf':
        'its records have NUL where the deletion mark belongs: dbfread skips them and '
        'shows none, the engine refuses the table as damaged',
    'polygon.dbf@infused+dbf':
        'a table with no fields: dbfread shows one empty record, the engine refuses it',
}


def known_difference(rel):
    name = os.path.basename(rel)
    for key, why in KNOWN.items():
        file, _, origin = key.partition('@')
        if file == name and (not origin or rel.startswith(origin)):
            return why
    return None


def split_line(line):
    """A dump line into its fields, undoing the escapes."""
    fields, cur, i = [], [], 0
    while i < len(line):
        c = line[i]
        if c == '\\' and i + 1 < len(line):
            cur.append({'n': '\n', 'r': '\r'}.get(line[i + 1], line[i + 1]))
            i += 2
            continue
        if c == '|':
            fields.append(''.join(cur))
            cur = []
        else:
            cur.append(c)
        i += 1
    fields.append(''.join(cur))
    return fields


def run_dump(cli, path):
    try:
        p = subprocess.run([cli, 'dump', '--header', path], capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None, 'hangs'
    if p.returncode < 0 or p.returncode > 2:
        return None, 'crashes (status %d)' % p.returncode
    if p.returncode != 0:
        return None, p.stderr.decode('utf-8', 'replace').strip()
    try:
        text = p.stdout.decode('utf-8')
    except UnicodeDecodeError:
        return None, 'writes text that is not UTF-8'
    codepage, names, records = None, None, []
    for line in text.split('\n'):
        if line == '':
            continue
        if line.startswith('# '):
            m = re.search(r'code page (CP\d+)', line)
            if m and codepage is None:
                codepage = m.group(1).lower()
        elif line.startswith('#|'):
            names = split_line(line)[1:]
        else:
            parts = split_line(line)
            records.append((parts[0] == '*', parts[1:]))
    return {'codepage': codepage, 'names': names, 'records': records}, None


def read_reference(path, encoding):
    """dbfread's reading: (fields, [(deleted, [(value, raw bytes)])])."""
    table = dbfread.DBF(path, load=False, ignore_missing_memofile=True, encoding=encoding,
                        char_decode_errors='strict')
    records = []
    with open(path, 'rb') as f, table._open_memofile() as memo:
        parser = table.parserclass(table, memo)
        f.seek(table.header.headerlen)
        # dbfread's own walk: until 0x1A or the end of the file; records with another
        # mark than ' ' or '*' are skipped.
        while True:
            sep = f.read(1)
            if sep in (b' ', b'*'):
                values = []
                for field in table.fields:
                    raw = f.read(field.length)
                    values.append((parser.parse(field, raw), raw))
                records.append((sep == b'*', values))
            elif sep in (b'\x1a', b''):
                break
            else:
                f.read(table.header.recordlen - 1)
    return table, records


def flag_bits(table):
    """Visual FoxPro: per field, its (length bit, null bit) in _NullFlags, or None."""
    bits, n = [], 0
    vfp = table.header.dbversion in (0x30, 0x31, 0x32)
    for field in table.fields:
        length_bit = null_bit = None
        if vfp and field.type != '0':
            if field.type in 'VQ':
                length_bit, n = n, n + 1
            if field.reserved1 & 0x02:  # byte 18, the field's flags
                null_bit, n = n, n + 1
        bits.append((length_bit, null_bit))
    return bits


def is_set(flags, bit):
    return bit is not None and flags is not None and bit // 8 < len(flags) and (flags[bit // 8] >> (bit % 8)) & 1


def same_number(text, value):
    if value is None:
        # dbfread reads a number dBase filled with asterisks (too wide) as empty; dump
        # shows the asterisks as stored.
        return text.strip('*') == ''
    try:
        a, b = float(text), float(value)
    except ValueError:
        return False
    return a == b or abs(a - b) <= 1e-9 * max(abs(a), abs(b))


def expected_text(field, value, raw, table, flags, bits):
    """What dump should print for dbfread's value, or a callable judging dump's text."""
    length_bit, null_bit = bits
    if is_set(flags, null_bit):
        return ''
    t = field.type
    if t in 'NFBO' and not isinstance(value, bytes):
        return lambda text: same_number(text, value)
    if value is None:
        return ''
    if isinstance(value, BinaryMemo) or (isinstance(value, bytes) and t in 'GPBW'):
        return '' if len(value) == 0 else '<binary %d bytes>' % len(value)
    if t == 'V' and is_set(flags, length_bit):
        return raw[:min(raw[-1], len(raw) - 1)].decode(table.encoding).rstrip(' \0')
    if t in 'CVM':
        return value
    if t in 'I+':
        return str(value)
    if t == 'Y':
        return lambda text: text != '' and decimal.Decimal(text) == value
    if t == 'L':
        return 'T' if value else 'F'
    if t == 'D':
        return value.strftime('%Y%m%d')
    if t in 'T@':
        return value.strftime('%Y-%m-%d %H:%M:%S')
    return lambda text: True  # other types: dump's stand-in is its own choice


def compare(path, got, table, records):
    fields = [f for f in table.fields if f.type != '0']
    # The engine gives field names in lower case (ASCII letters only).
    want_names = [re.sub('[A-Z]+', lambda m: m.group(0).lower(), f.name) for f in fields]
    if got['names'] != want_names:
        return 'field names %s, dbfread %s' % (got['names'], want_names)
    if len(got['records']) != len(records):
        return '%d records, dbfread %d' % (len(got['records']), len(records))
    bits = flag_bits(table)
    nullflags_index = next((i for i, f in enumerate(table.fields) if f.type == '0'), None)
    for n, ((deleted, values), (ref_deleted, ref_values)) in enumerate(zip(got['records'], records), 1):
        if deleted != ref_deleted:
            return 'record %d: deletion mark differs' % n
        flags = ref_values[nullflags_index][1] if nullflags_index is not None else None
        visible = [(f, v, b) for f, v, b in zip(table.fields, ref_values, bits) if f.type != '0']
        if len(values) != len(visible):
            return 'record %d: %d fields, dbfread %d' % (n, len(values), len(visible))
        for text, (field, (value, raw), b) in zip(values, visible):
            want = expected_text(field, value, raw, table, flags, b)
            ok = want(text) if callable(want) else text == want
            if not ok:
                return 'record %d field %s: %r, dbfread %r' % (n, field.name, text, value)
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    cli, root = sys.argv[1], sys.argv[2]
    verbose = '-v' in sys.argv[3:]
    paths = sorted(p for p in glob.glob(os.path.join(root, '**', '*'), recursive=True)
                   if p.lower().endswith('.dbf'))
    same = differ = known = both_refuse = engine_only = 0
    failures = []
    for path in paths:
        rel = os.path.relpath(path, root)
        got, refusal = run_dump(cli, path)
        if refusal in ('hangs', 'writes text that is not UTF-8') or (refusal or '').startswith('crashes'):
            failures.append('%s: dump %s' % (rel, refusal))
            continue
        table = records = None
        error = None
        for encoding in (None, got and got['codepage']):
            try:
                table, records = read_reference(path, encoding)
                error = None
                break
            except (UnicodeDecodeError, LookupError) as e:
                error = e
            except Exception as e:  # dbfread cannot read the table at all
                error = e
                break
        if table is None:
            if got is None:
                both_refuse += 1
                outcome = 'both refuse; dump: %s' % refusal.split('\n')[0]
            else:
                engine_only += 1
                outcome = 'dbfread cannot (%s: %s); dump reads %d records' % (
                    type(error).__name__, str(error)[:60], len(got['records']))
        else:
            why = 'dump refuses: %s' % refusal.split('\n')[0] if got is None else compare(path, got, table, records)
            if why and known_difference(rel):
                known += 1
                outcome = 'differs as expected: ' + known_difference(rel)
            elif why:
                differ += 1
                outcome = 'DIFFERS: ' + why
                failures.append('%s: %s' % (rel, outcome))
            else:
                same += 1
                outcome = 'same (%d records)' % len(records)
        if verbose:
            print('%-90s %s' % (rel, outcome))
    print('%d tables: %d read as dbfread reads them, %d differ (%d more as expected), %d that dbfread '
          'cannot read are read by dump, %d refused by both' % (len(paths), same, differ, known,
                                                                 engine_only, both_refuse))
    for f in failures:
        print('  ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
