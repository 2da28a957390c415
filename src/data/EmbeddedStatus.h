#pragma once

struct sqlite3;

namespace data {

// ControllerStatus: one row per controller with what the dashboard's fleet counts need, kept up to
// date by triggers as the data server, the phone app and the console write the rows it is made
// of, so a refresh counts the owner's controllers by index ranges instead of finding each one's
// latest state report.
//   ControllerID INTEGER PK   the controller
//   MasterID     INTEGER      its owner
//   StateNo      INTEGER      TempState.No of its latest report (the largest No of its SerialNo)
//   InAlarm      INTEGER      1 when that report is in alarm by the tile rule: Err '001', or Temp
//                             above HighTemp or below LowTemp
//   PowerState   INTEGER      the report's PowerState, 0 without one
//   LastReport   TEXT         the report's CheckDate, 1900-01-01 without one, so that a silent
//                             controller is one range whatever the link age the reader judges by
//   AlarmX       INTEGER      ControllerInfo.AlarmX (standby)
//   AlarmOn      INTEGER      ControllerInfo.Alarm (the alarm notification switch)
//   Active       INTEGER      its Alarm rows without an end time
//   Unacked      INTEGER      those without an AlarmAck row
// Each trigger recomputes the rows of the controllers its change concerns from the view
// ControllerStatusSource (one upsert), so the table never depends on the order of the writes.
//
// Creates the table, its view, indexes and triggers in a file that lacks them and fills the table
// from the rows already there. Runs inside the caller's transaction; throws DatabaseError.
void createControllerStatus(sqlite3 *db);

} // namespace data
