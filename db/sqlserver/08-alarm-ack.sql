-- Alarm acknowledgements: who saw an alarm record, when, and what was done about it.
-- Additive: no existing table or procedure changes.

CREATE TABLE dbo.AlarmAck (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    AlarmNo      INT NOT NULL,                 -- Alarm.No acknowledged
    ControllerID INT NOT NULL,                 -- the alarm's controller at the time
    UserID       INT NOT NULL,                 -- MasterUser.UserID of the acknowledging account
    LoginID      NVARCHAR(50) NULL,            -- copied: the row outlives a deleted account
    UserName     NVARCHAR(100) NULL,
    AckTime      DATETIME NOT NULL DEFAULT GETDATE(),
    ReasonCode   INT NOT NULL,                 -- the preset action chosen (6: typed text)
    Comment      NVARCHAR(200) NOT NULL        -- the action as shown, never empty
);
-- One acknowledgement per alarm. A second console's row for the same alarm is dropped rather
-- than failing the statement; usp_Alarm 'K' then reports who was first.
CREATE UNIQUE INDEX UX_AlarmAck_AlarmNo ON dbo.AlarmAck(AlarmNo) WITH (IGNORE_DUP_KEY = ON);
CREATE INDEX IX_AlarmAck_ControllerID ON dbo.AlarmAck(ControllerID);
-- The active alarms (EndTime NULL or empty) without stepping through the ended ones; the
-- dashboard reads them at every refresh.
CREATE INDEX IX_Alarm_EndTime ON dbo.Alarm(EndTime) INCLUDE (ControllerID);
GO

-- Per owner: after how many minutes an unacknowledged active alarm is pushed to the
-- administrator's phone (0: never).
CREATE TABLE dbo.AlarmSetting (
    MasterID     INT NOT NULL PRIMARY KEY,
    UnackMinutes INT NOT NULL DEFAULT 0
);
GO

-- The alarms pushed for want of an acknowledgement, once each. The unique AlarmNo decides which
-- console's call writes an alarm's row; Claim marks the rows of one call, which alone it pushes.
CREATE TABLE dbo.AlarmEscalation (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    AlarmNo      INT NOT NULL,
    MasterID     INT NOT NULL,
    EscalateTime DATETIME NOT NULL DEFAULT GETDATE(),
    Claim        NVARCHAR(40) NOT NULL
);
CREATE UNIQUE INDEX UX_AlarmEscalation_AlarmNo ON dbo.AlarmEscalation(AlarmNo)
    WITH (IGNORE_DUP_KEY = ON);
CREATE INDEX IX_AlarmEscalation_Claim ON dbo.AlarmEscalation(Claim);
GO

-- Alarm acknowledgement.
--   'K' @MasterID, @UserID, @ControllerID, @AlarmNo, @ReasonCode, @Comment
--        acknowledges alarm @AlarmNo of the owner, or with @AlarmNo 0 every active alarm of
--        @ControllerID, for the owner's account @UserID. Alarms of other owners and alarms
--        acknowledged before are left alone. One row: Written (rows written), AckName and
--        AckTime of the newest acknowledgement of the named alarms.
--   'S' @MasterID, @Minutes                     the owner's escalation time (0: off)
--   'E' @MasterID, @Token, @Claim               queues one PushData row to @Token for every
--        active alarm of the owner unacknowledged for the owner's minutes that no call escalated
--        before; one row: Queued.
CREATE OR ALTER PROCEDURE dbo.usp_Alarm
    @Option       NCHAR(1),
    @MasterID     INT = NULL,
    @UserID       INT = NULL,
    @ControllerID INT = NULL,
    @AlarmNo      INT = 0,
    @ReasonCode   INT = NULL,
    @Comment      NVARCHAR(4000) = NULL, -- wider than the column: see the check below
    @Minutes      INT = NULL,
    @Token        NVARCHAR(400) = NULL,
    @Claim        NVARCHAR(40) = NULL
AS
BEGIN
    SET NOCOUNT ON;

    IF @Option = N'K'
    BEGIN
        SET @Comment = LTRIM(RTRIM(ISNULL(@Comment, N'')));
        IF @Comment = N''
            THROW 50020, N'usp_Alarm: the comment is empty.', 1;
        IF LEN(@Comment) > 200
            THROW 50021, N'usp_Alarm: the comment is too long.', 1;
        SET @AlarmNo = ISNULL(@AlarmNo, 0);

        INSERT INTO dbo.AlarmAck(AlarmNo, ControllerID, UserID, LoginID, UserName, AckTime,
                                 ReasonCode, Comment)
        SELECT A.No, A.ControllerID, U.UserID, U.LoginID, U.Name, GETDATE(), @ReasonCode, @Comment
          FROM dbo.Alarm AS A
          JOIN dbo.ControllerInfo AS C ON A.ControllerID = C.ControllerID
          JOIN dbo.MasterUser AS U ON U.UserID = @UserID AND U.MasterID = C.MasterID
         WHERE C.MasterID = @MasterID
           AND (A.No = @AlarmNo OR (@AlarmNo = 0 AND A.ControllerID = @ControllerID
                                    AND ISNULL(A.EndTime, N'') = N''))
           AND NOT EXISTS (SELECT 1 FROM dbo.AlarmAck AS K WHERE K.AlarmNo = A.No);
        DECLARE @Written INT = @@ROWCOUNT;

        SELECT @Written AS Written, K.UserName AS AckName, K.AckTime AS AckTime
          FROM (SELECT 1 AS One) AS One
          LEFT JOIN (SELECT TOP (1) K.UserName, K.AckTime
                       FROM dbo.AlarmAck AS K
                       JOIN dbo.Alarm AS A ON A.No = K.AlarmNo
                       JOIN dbo.ControllerInfo AS C ON A.ControllerID = C.ControllerID
                      WHERE C.MasterID = @MasterID
                        AND (A.No = @AlarmNo OR (@AlarmNo = 0 AND A.ControllerID = @ControllerID
                                                 AND ISNULL(A.EndTime, N'') = N''))
                      ORDER BY K.AckTime DESC, K.No DESC) AS K ON 1 = 1;
        RETURN;
    END

    IF @Option = N'S'
    BEGIN
        UPDATE dbo.AlarmSetting SET UnackMinutes = ISNULL(@Minutes, 0) WHERE MasterID = @MasterID;
        IF @@ROWCOUNT = 0
            INSERT INTO dbo.AlarmSetting(MasterID, UnackMinutes)
            VALUES (@MasterID, ISNULL(@Minutes, 0));
        RETURN;
    END

    IF @Option = N'E'
    BEGIN
        DECLARE @Set INT = (SELECT UnackMinutes FROM dbo.AlarmSetting WHERE MasterID = @MasterID);
        IF ISNULL(@Set, 0) <= 0
        BEGIN
            SELECT 0 AS Queued;
            RETURN;
        END
        BEGIN TRANSACTION;
        INSERT INTO dbo.AlarmEscalation(AlarmNo, MasterID, EscalateTime, Claim)
        SELECT A.No, @MasterID, GETDATE(), @Claim
          FROM dbo.Alarm AS A
          JOIN dbo.ControllerInfo AS C ON A.ControllerID = C.ControllerID
         WHERE C.MasterID = @MasterID
           AND ISNULL(A.EndTime, N'') = N''
           AND A.StartTime <= DATEADD(MINUTE, -@Set, GETDATE())
           AND NOT EXISTS (SELECT 1 FROM dbo.AlarmAck AS K WHERE K.AlarmNo = A.No)
           AND NOT EXISTS (SELECT 1 FROM dbo.AlarmEscalation AS E WHERE E.AlarmNo = A.No);
        INSERT INTO dbo.PushData(Token, Title, Msg, InsertTime)
        SELECT @Token,
               N'[경보 미확인] ' + CASE WHEN ISNULL(C.ControllerName, N'') = N'' THEN N'단말기'
                                        ELSE C.ControllerName END,
               ISNULL(A.ErrCode, N'') + N' 경보가 ' + CAST(@Set AS NVARCHAR(10)) +
                   N'분 동안 확인되지 않았습니다.',
               GETDATE()
          FROM dbo.AlarmEscalation AS E
          JOIN dbo.Alarm AS A ON A.No = E.AlarmNo
          JOIN dbo.ControllerInfo AS C ON A.ControllerID = C.ControllerID
         WHERE E.Claim = @Claim;
        DECLARE @Queued INT = @@ROWCOUNT;
        COMMIT TRANSACTION;
        SELECT @Queued AS Queued;
        RETURN;
    END

    THROW 50029, N'usp_Alarm: unknown option.', 1;
END
GO
