-- Optional: keeps the console's login from changing or deleting audit rows. Run it as a login
-- that owns the database (not the console's TARVINE login, which every console PC knows), after
-- 11-AuditLog.sql:
--     fisql -S tarvine-db -U tarvine_owner -D TARVINE -i 12-AuditLog-protect.sql
--
-- Where the server supports ledger tables (SQL Server 2022 and later, Azure SQL), AuditLog first
-- becomes an append-only ledger table: the server itself then refuses UPDATE and DELETE for every
-- login, the owner's included, and keeps a verifiable digest of what was appended. An existing
-- table cannot be turned into one, so its rows move into a new ledger table of the same shape
-- and name. On older servers this part is skipped.
IF CONVERT(INT, SERVERPROPERTY('ProductMajorVersion')) >= 16
BEGIN
    DECLARE @IsLedger INT;
    EXEC sp_executesql
        N'SELECT @IsLedger = COUNT(*) FROM sys.tables
           WHERE object_id = OBJECT_ID(N''dbo.AuditLog'') AND ledger_type = 2',
        N'@IsLedger INT OUTPUT', @IsLedger = @IsLedger OUTPUT;
    IF @IsLedger = 0
    BEGIN
        SET XACT_ABORT ON;
        BEGIN TRANSACTION;
        EXEC sp_rename N'dbo.AuditLog', N'AuditLog_BeforeLedger';
        EXEC (N'CREATE TABLE dbo.AuditLog (
            No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
            MasterID     INT NOT NULL,
            UserID       INT NOT NULL,
            LoginID      NVARCHAR(50) NOT NULL,
            PCName       NVARCHAR(100) NOT NULL,
            EventTime    DATETIME NOT NULL,
            Action       VARCHAR(30) NOT NULL,
            ControllerID INT NULL,
            Target       NVARCHAR(400) NOT NULL,
            OldValue     NVARCHAR(400) NOT NULL,
            NewValue     NVARCHAR(400) NOT NULL,
            PrevHash     CHAR(64) NOT NULL,
            RowHash      CHAR(64) NOT NULL
        ) WITH (LEDGER = ON (APPEND_ONLY = ON));');
        EXEC (N'SET IDENTITY_INSERT dbo.AuditLog ON;
            INSERT INTO dbo.AuditLog(No, MasterID, UserID, LoginID, PCName, EventTime, Action,
                                     ControllerID, Target, OldValue, NewValue, PrevHash, RowHash)
            SELECT No, MasterID, UserID, LoginID, PCName, EventTime, Action,
                   ControllerID, Target, OldValue, NewValue, PrevHash, RowHash
              FROM dbo.AuditLog_BeforeLedger ORDER BY No;
            SET IDENTITY_INSERT dbo.AuditLog OFF;');
        EXEC (N'CREATE INDEX IX_AuditLog_MasterID_No ON dbo.AuditLog(MasterID, No) INCLUDE (RowHash);');
        EXEC (N'DROP TABLE dbo.AuditLog_BeforeLedger;');
        COMMIT TRANSACTION;
    END
END
GO

-- The console's user keeps reading and writing every other table. On AuditLog it may only read;
-- rows are appended by usp_Audit, which runs with the rights of its owner (ownership chaining),
-- so the console's writes through the procedure still work while a direct INSERT, UPDATE or
-- DELETE by the console's login is refused.
IF DATABASE_PRINCIPAL_ID(N'tarvine_console') IS NULL
    CREATE ROLE tarvine_console;
GO
ALTER ROLE tarvine_console ADD MEMBER TARVINE;
DENY INSERT, UPDATE, DELETE, ALTER ON dbo.AuditLog TO tarvine_console;
GRANT SELECT ON dbo.AuditLog TO tarvine_console;
GRANT EXECUTE ON dbo.usp_Audit TO tarvine_console;
GO
