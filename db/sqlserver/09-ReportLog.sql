-- Temperature records issued by the console: one row per controller section of every record
-- written, so a record shown later can be matched to its content hash.
CREATE TABLE dbo.ReportLog (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    MasterID     INT NOT NULL,              -- the owner
    ControllerID INT NOT NULL,
    SerialNo     NVARCHAR(20) NULL,
    FromTime     DATETIME NOT NULL,         -- the period [FromTime, ToTime)
    ToTime       DATETIME NOT NULL,
    ContentHash  CHAR(64) NOT NULL,         -- SHA-256 of the record's content, hexadecimal
    LoginID      NVARCHAR(50) NULL,         -- who issued it
    IssuedTime   DATETIME NOT NULL          -- when (the server's time)
);
CREATE INDEX IX_ReportLog_ControllerID_FromTime ON dbo.ReportLog(ControllerID, FromTime);
GO
