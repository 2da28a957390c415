-- The alarm list reads an owner's alarms a page at a time, newest start first:
--   Select Top 100 A.No, C.ControllerName, A.StartTime, A.ErrCode, A.EndTime
--   from Alarm as A Inner Join ControllerInfo as C On A.ControllerID = C.ControllerID
--   Where C.MasterID = @owner [And A.StartTime <= @start And (A.StartTime < @start Or A.No < @no)]
--   Order by A.StartTime desc, A.No desc
-- This index holds that order and every column of the page, so a page is read by walking the index
-- from its position instead of sorting all the owner's alarms. Run once on an existing database;
-- the embedded database creates the same index (IX_Alarm_StartTime) when it opens.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Alarm_StartTime'
               AND object_id = OBJECT_ID(N'dbo.Alarm'))
    CREATE INDEX IX_Alarm_StartTime ON dbo.Alarm(StartTime DESC, No DESC)
        INCLUDE (ControllerID, ErrCode, EndTime);
GO
