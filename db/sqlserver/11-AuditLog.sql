-- The audit trail: every change made from the console, one row each, written by usp_Audit in the
-- same batch (and so the same transaction) as the change. Additive: no existing table or
-- procedure changes.
--
-- The rows of one owner form a hash chain: RowHash is SHA-256 over the UTF-16LE text of PrevHash,
-- MasterID, EventTime ('yyyy-MM-dd HH:mm:ss'), UserID, LoginID, PCName, Action, ControllerID,
-- Target, OldValue and NewValue joined by NCHAR(31) (numbers in decimal, NULL as empty text), as
-- 64 upper-case hexadecimal characters; PrevHash is the RowHash of the owner's row before it in
-- No order, 64 '0' for the owner's first row. The console recomputes the chain at sign-in.
CREATE TABLE dbo.AuditLog (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    MasterID     INT NOT NULL,                 -- the owner whose chain the row belongs to
    UserID       INT NOT NULL,                 -- MasterUser.UserID of the account that changed
    LoginID      NVARCHAR(50) NOT NULL,        -- copied: the row outlives a deleted account
    PCName       NVARCHAR(100) NOT NULL,       -- the host name of the console's computer
    EventTime    DATETIME NOT NULL,            -- the server's time, to the second
    Action       VARCHAR(30) NOT NULL,         -- SETPOINT, POWER, ... STAFF_DELETE, ALARM_ACK
    ControllerID INT NULL,                     -- NULL when the change is not a controller's
    Target       NVARCHAR(400) NOT NULL,
    OldValue     NVARCHAR(400) NOT NULL,       -- as the operator read it ("-20.0", "ON")
    NewValue     NVARCHAR(400) NOT NULL,
    PrevHash     CHAR(64) NOT NULL,
    RowHash      CHAR(64) NOT NULL
);
CREATE INDEX IX_AuditLog_MasterID_No ON dbo.AuditLog(MasterID, No) INCLUDE (RowHash);
GO

-- Appends one row to the owner's chain. The owner's last row is read WITH (UPDLOCK, HOLDLOCK)
-- inside the transaction: a second console's call for the same owner waits until this one has
-- committed (or rolled back), so no two rows chain to the same predecessor. A change of a
-- controller that is not (or no longer) the owner's writes nothing, like the change it records.
-- Texts longer than their columns are cut to them before they are hashed.
CREATE OR ALTER PROCEDURE dbo.usp_Audit
    @MasterID     INT,
    @UserID       INT,
    @LoginID      NVARCHAR(4000),
    @PCName       NVARCHAR(4000),
    @Action       VARCHAR(30),
    @ControllerID INT = NULL,
    @Target       NVARCHAR(4000) = NULL,
    @OldValue     NVARCHAR(4000) = NULL,
    @NewValue     NVARCHAR(4000) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;

    IF ISNULL(@Action, '') = ''
        THROW 50030, N'usp_Audit: the action is empty.', 1;
    IF @ControllerID IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM dbo.ControllerInfo
             WHERE ControllerID = @ControllerID AND MasterID = @MasterID AND MasterID <> -1)
        RETURN;

    SET @LoginID = LEFT(ISNULL(@LoginID, N''), 50);
    SET @PCName = LEFT(ISNULL(@PCName, N''), 100);
    SET @Target = LEFT(ISNULL(@Target, N''), 400);
    SET @OldValue = LEFT(ISNULL(@OldValue, N''), 400);
    SET @NewValue = LEFT(ISNULL(@NewValue, N''), 400);

    BEGIN TRANSACTION;
    DECLARE @PrevHash CHAR(64) =
        ISNULL((SELECT TOP (1) RowHash FROM dbo.AuditLog WITH (UPDLOCK, HOLDLOCK)
                 WHERE MasterID = @MasterID ORDER BY No DESC),
               REPLICATE('0', 64));
    DECLARE @Now DATETIME = CONVERT(DATETIME, CONVERT(CHAR(19), GETDATE(), 120), 120);
    DECLARE @Unit NCHAR(1) = NCHAR(31);
    DECLARE @Text NVARCHAR(4000) =
        CONVERT(NVARCHAR(64), @PrevHash) + @Unit +
        CONVERT(NVARCHAR(12), @MasterID) + @Unit +
        CONVERT(NVARCHAR(19), @Now, 120) + @Unit +
        CONVERT(NVARCHAR(12), @UserID) + @Unit +
        @LoginID + @Unit +
        @PCName + @Unit +
        CONVERT(NVARCHAR(30), @Action) + @Unit +
        ISNULL(CONVERT(NVARCHAR(12), @ControllerID), N'') + @Unit +
        @Target + @Unit +
        @OldValue + @Unit +
        @NewValue;
    INSERT INTO dbo.AuditLog(MasterID, UserID, LoginID, PCName, EventTime, Action, ControllerID,
                             Target, OldValue, NewValue, PrevHash, RowHash)
    VALUES (@MasterID, @UserID, @LoginID, @PCName, @Now, @Action, @ControllerID,
            @Target, @OldValue, @NewValue, @PrevHash,
            CONVERT(CHAR(64), HASHBYTES('SHA2_256', @Text), 2));
    COMMIT TRANSACTION;
END
GO
