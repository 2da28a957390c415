-- Each controller's fleet status, kept up to date by triggers as the data server, the phone app
-- and the consoles write the rows it is made of, so the dashboard's title bar counts an owner's
-- controllers by index ranges at every refresh instead of finding each one's latest state report.
-- Additive: no existing table, column or procedure changes, and the writers keep writing as
-- before (the triggers run with the rights of their owner, so a login that may only insert into
-- TempState still can).
--
-- Run once, after 11-AuditLog.sql, by a login that may create tables, views, types, procedures
-- and triggers in the database (the administrator, as for the other scripts), before a console of
-- this version signs in. It may run on a live database: the triggers are created first, then the
-- table is filled from the rows already there in one transaction that holds the writers back for
-- the moment it takes. Running it again recomputes every row.

IF OBJECT_ID(N'dbo.ControllerStatus', N'U') IS NULL
BEGIN
    CREATE TABLE dbo.ControllerStatus (
        ControllerID INT NOT NULL PRIMARY KEY,
        MasterID     INT NULL,
        StateNo      INT NULL,                  -- TempState.No of the latest report
        InAlarm      BIT NOT NULL DEFAULT 0,    -- Err '001', or Temp above HighTemp / below LowTemp
        PowerState   BIT NOT NULL DEFAULT 0,    -- the report's, 0 without one
        LastReport   DATETIME NOT NULL DEFAULT '19000101', -- its CheckDate; 1900 without one
        AlarmX       BIT NULL,                  -- ControllerInfo.AlarmX (standby)
        AlarmOn      BIT NULL,                  -- ControllerInfo.Alarm (notification switch)
        Active       INT NOT NULL DEFAULT 0,    -- Alarm rows without an end time
        Unacked      INT NOT NULL DEFAULT 0     -- those without an AlarmAck row
    );
    -- Each count of the title bar is a range of one index over only the counted controllers of
    -- the owner; where the range is in controller order its first entry is the first such one.
    -- A controller that never reported has LastReport 1900, so the silent ones are one range.
    CREATE INDEX IX_ControllerStatus_InAlarm ON dbo.ControllerStatus(MasterID, InAlarm, ControllerID);
    CREATE INDEX IX_ControllerStatus_PowerState
        ON dbo.ControllerStatus(MasterID, PowerState, LastReport, ControllerID);
    CREATE INDEX IX_ControllerStatus_AlarmX ON dbo.ControllerStatus(MasterID, AlarmX, ControllerID);
    CREATE INDEX IX_ControllerStatus_Active
        ON dbo.ControllerStatus(MasterID, Active, ControllerID) INCLUDE (Unacked, AlarmOn);
END
GO

-- A controller's active alarm records without stepping through its year of ended ones.
IF NOT EXISTS (SELECT 1 FROM sys.indexes
                WHERE name = N'IX_Alarm_ControllerID_EndTime' AND object_id = OBJECT_ID(N'dbo.Alarm'))
    CREATE INDEX IX_Alarm_ControllerID_EndTime ON dbo.Alarm(ControllerID, EndTime);
GO

IF TYPE_ID(N'dbo.ControllerIDList') IS NULL
    CREATE TYPE dbo.ControllerIDList AS TABLE (ControllerID INT NOT NULL PRIMARY KEY);
GO

-- A controller's status as computed from its rows: the latest report is the largest No of its
-- serial number, as the dashboard's page reads it. The reads take shared locks even where the
-- database reads row versions, so a trigger waits for a concurrent writer of the same rows and
-- never writes a status computed from rows that writer is replacing.
CREATE OR ALTER VIEW dbo.ControllerStatusSource AS
SELECT C.ControllerID, C.SerialNo, C.MasterID, S.No AS StateNo,
       CAST(CASE WHEN S.Err = N'001' OR S.Temp > C.HighTemp OR S.Temp < C.LowTemp THEN 1 ELSE 0 END
            AS BIT) AS InAlarm,
       CAST(ISNULL(S.PowerState, 0) AS BIT) AS PowerState,
       ISNULL(S.CheckDate, CAST('19000101' AS DATETIME)) AS LastReport, C.AlarmX,
       C.Alarm AS AlarmOn,
       (SELECT COUNT(*) FROM dbo.Alarm AS A WITH (READCOMMITTEDLOCK)
         WHERE A.ControllerID = C.ControllerID AND (A.EndTime IS NULL OR A.EndTime = N''))
           AS Active,
       (SELECT COUNT(*) FROM dbo.Alarm AS A WITH (READCOMMITTEDLOCK)
         WHERE A.ControllerID = C.ControllerID AND (A.EndTime IS NULL OR A.EndTime = N'')
           AND NOT EXISTS (SELECT 1 FROM dbo.AlarmAck AS K WITH (READCOMMITTEDLOCK)
                            WHERE K.AlarmNo = A.No)) AS Unacked
  FROM dbo.ControllerInfo AS C WITH (READCOMMITTEDLOCK)
  OUTER APPLY (SELECT TOP (1) T.No, T.Temp, T.Err, T.PowerState, T.CheckDate
                 FROM dbo.TempState AS T WITH (READCOMMITTEDLOCK)
                WHERE T.SerialNo = C.SerialNo
                ORDER BY T.No DESC) AS S;
GO

-- The one upsert behind every trigger: the rows of the listed controllers computed anew, and
-- removed for controllers that no longer exist.
CREATE OR ALTER PROCEDURE dbo.usp_ControllerStatus_Refresh
    @Controllers dbo.ControllerIDList READONLY
AS
BEGIN
    SET NOCOUNT ON;
    MERGE dbo.ControllerStatus WITH (HOLDLOCK) AS T
    USING (SELECT V.* FROM dbo.ControllerStatusSource AS V
             JOIN @Controllers AS L ON L.ControllerID = V.ControllerID) AS N
       ON T.ControllerID = N.ControllerID
     WHEN MATCHED THEN UPDATE SET
          MasterID = N.MasterID, StateNo = N.StateNo, InAlarm = N.InAlarm,
          PowerState = N.PowerState, LastReport = N.LastReport, AlarmX = N.AlarmX,
          AlarmOn = N.AlarmOn, Active = N.Active, Unacked = N.Unacked
     WHEN NOT MATCHED BY TARGET THEN
          INSERT (ControllerID, MasterID, StateNo, InAlarm, PowerState, LastReport, AlarmX, AlarmOn,
                  Active, Unacked)
          VALUES (N.ControllerID, N.MasterID, N.StateNo, N.InAlarm, N.PowerState, N.LastReport,
                  N.AlarmX, N.AlarmOn, N.Active, N.Unacked);
    DELETE S FROM dbo.ControllerStatus AS S
      JOIN @Controllers AS L ON L.ControllerID = S.ControllerID
     WHERE NOT EXISTS (SELECT 1 FROM dbo.ControllerInfo AS C WHERE C.ControllerID = S.ControllerID);
END
GO

-- State reports: every controller of the serial numbers written (a removed registration keeps
-- its ControllerInfo row beside the new one). A report older than the latest changes nothing.
CREATE OR ALTER TRIGGER dbo.TR_TempState_Status ON dbo.TempState
AFTER INSERT, UPDATE, DELETE AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Controllers dbo.ControllerIDList;
    INSERT INTO @Controllers(ControllerID)
    SELECT DISTINCT C.ControllerID FROM dbo.ControllerInfo AS C
     WHERE C.SerialNo IN (SELECT SerialNo FROM inserted UNION SELECT SerialNo FROM deleted);
    IF @@ROWCOUNT > 0
        EXEC dbo.usp_ControllerStatus_Refresh @Controllers;
END
GO

-- Controllers: owner, serial number, limits and switches; a deleted controller loses its row.
CREATE OR ALTER TRIGGER dbo.TR_ControllerInfo_Status ON dbo.ControllerInfo
AFTER INSERT, UPDATE, DELETE AS
BEGIN
    SET NOCOUNT ON;
    IF EXISTS (SELECT 1 FROM deleted) AND EXISTS (SELECT 1 FROM inserted)
       AND NOT (UPDATE(SerialNo) OR UPDATE(MasterID) OR UPDATE(HighTemp) OR UPDATE(LowTemp)
                OR UPDATE(Alarm) OR UPDATE(AlarmX))
        RETURN;
    DECLARE @Controllers dbo.ControllerIDList;
    INSERT INTO @Controllers(ControllerID)
    SELECT ControllerID FROM inserted UNION SELECT ControllerID FROM deleted;
    IF @@ROWCOUNT > 0
        EXEC dbo.usp_ControllerStatus_Refresh @Controllers;
END
GO

-- Alarm records matter while active: started, ended, hidden (ControllerID made negative) or
-- deleted. Ended records written or changed cost the trigger nothing more than this test.
CREATE OR ALTER TRIGGER dbo.TR_Alarm_Status ON dbo.Alarm
AFTER INSERT, UPDATE, DELETE AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Controllers dbo.ControllerIDList;
    INSERT INTO @Controllers(ControllerID)
    SELECT ControllerID FROM inserted WHERE ISNULL(EndTime, N'') = N''
    UNION SELECT ControllerID FROM deleted WHERE ISNULL(EndTime, N'') = N'';
    IF @@ROWCOUNT > 0
        EXEC dbo.usp_ControllerStatus_Refresh @Controllers;
END
GO

-- Acknowledgements: the acknowledged alarm's own controller.
CREATE OR ALTER TRIGGER dbo.TR_AlarmAck_Status ON dbo.AlarmAck
AFTER INSERT, UPDATE, DELETE AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Controllers dbo.ControllerIDList;
    INSERT INTO @Controllers(ControllerID)
    SELECT A.ControllerID FROM dbo.Alarm AS A
     WHERE A.No IN (SELECT AlarmNo FROM inserted UNION SELECT AlarmNo FROM deleted)
    GROUP BY A.ControllerID;
    IF @@ROWCOUNT > 0
        EXEC dbo.usp_ControllerStatus_Refresh @Controllers;
END
GO

-- The rows already there, with the tables the status is made of locked for the moment it takes
-- (one pass over the controllers): a writer waits, and its trigger then recomputes
-- its controllers after this fill. Should a writer's transaction hold one of them in between,
-- this batch gives way (deadlock victim, "Msg 1205") and nothing of it is kept: run the script
-- again.
SET DEADLOCK_PRIORITY LOW;
SET XACT_ABORT ON;
DECLARE @Locked INT;
BEGIN TRANSACTION;
SELECT TOP (1) @Locked = 1 FROM dbo.TempState WITH (TABLOCKX, HOLDLOCK);
SELECT TOP (1) @Locked = 1 FROM dbo.ControllerInfo WITH (TABLOCKX, HOLDLOCK);
SELECT TOP (1) @Locked = 1 FROM dbo.Alarm WITH (TABLOCKX, HOLDLOCK);
SELECT TOP (1) @Locked = 1 FROM dbo.AlarmAck WITH (TABLOCKX, HOLDLOCK);
DECLARE @All dbo.ControllerIDList;
INSERT INTO @All(ControllerID) SELECT ControllerID FROM dbo.ControllerInfo;
EXEC dbo.usp_ControllerStatus_Refresh @All;
COMMIT TRANSACTION;
GO
