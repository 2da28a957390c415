"""Changes a seeded demo database for scripts/screenshot-history: deletes three hours of every
controller's samples of today, placed to end half an hour before the latest defrost of today of
the controller shown (so its defrost stays in the picture), else from five to two hours ago; and
sets each controller's alarm limits half a degree outside its temperatures of the last 36 hours.

    history-outage.py DATABASE [CONTROLLER-ID]"""
import datetime
import sqlite3
import sys

STAMP = '%Y-%m-%d %H:%M:%S.000'
now = datetime.datetime.now()
midnight = now.replace(hour=0, minute=0, second=0, microsecond=0)
db = sqlite3.connect(sys.argv[1])
shown = int(sys.argv[2]) if len(sys.argv) > 2 else 5
with db:
    latest = db.execute(
        'SELECT Max(T.CheckDate) FROM TempCheck T JOIN ControllerInfo C ON C.SerialNo = T.SerialNo '
        'WHERE C.ControllerID = ? AND T.DefrostState = 1 AND T.CheckDate >= ?',
        (shown, midnight.strftime(STAMP))).fetchone()[0]
    end = now - datetime.timedelta(hours=2)
    if latest:
        defrost = datetime.datetime.strptime(latest[:19], '%Y-%m-%d %H:%M:%S')
        if defrost - datetime.timedelta(hours=3, minutes=30) >= midnight:
            end = defrost - datetime.timedelta(minutes=30)
    db.execute('DELETE FROM TempCheck WHERE CheckDate >= ? AND CheckDate < ?',
               ((end - datetime.timedelta(hours=3)).strftime(STAMP), end.strftime(STAMP)))
    since = (now - datetime.timedelta(hours=36)).strftime(STAMP)
    for serial, high, low in db.execute(
            'SELECT SerialNo, Max(Temp), Min(Temp) FROM TempCheck WHERE CheckDate >= ? '
            'GROUP BY SerialNo', (since,)).fetchall():
        db.execute('UPDATE ControllerInfo SET HighTemp = ?, LowTemp = ? WHERE SerialNo = ?',
                   (round(high + 0.5, 1), round(low - 0.5, 1), serial))
db.close()
