#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the data folder of the screen-reader walk-through: a book section of three pages, the
# section names, a register with one loan that is due today and two that are not, a notebook.
# Usage: make-data.py FOLDER
import os, sys, struct, datetime
d = sys.argv[1]
os.makedirs(d, exist_ok=True)
def f(s, w):
    b = s.encode('cp1250'); return (b + b' ' * w)[:w]
def book(rows):
    out = b''
    for i in range(10):
        r = rows[i] if i < len(rows) else ('', '', '', '', '')
        out += f(r[0],4)+f(r[1],8)+f(r[2],6)+f(r[3],24)+f(r[4],30)
    return out
pages = [
  [('19','A1','1990','Karel Čapek','Krakatit'), ('20','A1','1922','Jaroslav Hašek','Švejk')],
  [('21','B2','1955','Božena Němcová','Babička')],
  [('22','C3','2001','Karel Čapek','Válka s mloky')],
]
open(os.path.join(d,'kniho1.dat'),'wb').write(b''.join(book(p) for p in pages))
names = ['Beletrie','Poezie','Historie','Cestopisy','Děti']
obor = b''
for n in names:
    b = n.encode('cp1250'); obor += (struct.pack('<H', len(b)) + b + b'\0'*128)[:128]
open(os.path.join(d,'obor.dat'),'wb').write(obor)
def loan(place, fr, to, titles):
    out = f(place,50)+f(fr,10)+f(to,10)
    for i in range(20): out += f(titles[i] if i < len(titles) else '',34)
    return out
past = (datetime.date.today()-datetime.timedelta(days=10)).strftime('%-d.%-m.%Y')
fut = (datetime.date.today()+datetime.timedelta(days=20)).strftime('%-d.%-m.%Y')
open(os.path.join(d,'Pujc.dat'),'wb').write(loan('Městská knihovna','1.11.2026',past,['Krakatit']) + loan('Sousedé','1.12.2026',fut,['Babička']) + loan('Škola','2.12.2026',fut,['Švejk']))
open(os.path.join(d,'zapis.dat'),'wb').write(f('Koupit mléko.',2200)+f('Zavolat babičce.',2200))
