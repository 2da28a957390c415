"""Changes a seeded demo database for scripts/screenshot-history: deletes the samples of every
controller from five to two hours ago and sets each controller's alarm limits half a degree
outside its temperatures of the last 36 hours."""
import datetime
import sqlite3
import sys

STAMP = '%Y-%m-%d %H:%M:%S.000'
now = datetime.datetime.now()
db = sqlite3.connect(sys.argv[1])
with db:
    db.execute('DELETE FROM TempCheck WHERE CheckDate >= ? AND CheckDate < ?',
               ((now - datetime.timedelta(hours=5)).strftime(STAMP),
                (now - datetime.timedelta(hours=2)).strftime(STAMP)))
    since = (now - datetime.timedelta(hours=36)).strftime(STAMP)
    for serial, high, low in db.execute(
            'SELECT SerialNo, Max(Temp), Min(Temp) FROM TempCheck WHERE CheckDate >= ? '
            'GROUP BY SerialNo', (since,)).fetchall():
        db.execute('UPDATE ControllerInfo SET HighTemp = ?, LowTemp = ? WHERE SerialNo = ?',
                   (round(high + 0.5, 1), round(low - 0.5, 1), serial))
db.close()
