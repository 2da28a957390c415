-- Tables of the shared TARVINE database, as the console, the data server and the phone app use
-- them. Reference script for a SQL Server deployment; the embedded database of the console
-- (src/data/EmbeddedDatabase.cpp) creates the same tables and indexes in SQLite.
-- The database collation is case-insensitive (for example Korean_Wansung_CI_AS): LoginID and
-- serial numbers compare without regard to letter case, as the console relies on.

CREATE TABLE dbo.MasterUser (
    UserID           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    MasterID         INT NOT NULL DEFAULT 0,       -- owner: the administrator's own UserID
    -- One account per sign-in ID in any letter case: the column's collation is case-insensitive
    -- whatever the database's, and the unique key is the last guard behind the console's checks.
    LoginID          NVARCHAR(50) COLLATE Korean_Wansung_CI_AS NOT NULL,
    Password         NVARCHAR(50) NULL,
    Name             NVARCHAR(100) NULL,
    Position         NVARCHAR(20) NULL,            -- N'관리자' or N'직원'
    IsUsable         INT NULL DEFAULT 0,
    WritingDateTime  DATETIME NULL,
    ModifiedDateTime DATETIME NULL
);
CREATE INDEX IX_MasterUser_MasterID ON dbo.MasterUser(MasterID);
CREATE UNIQUE INDEX UX_MasterUser_LoginID ON dbo.MasterUser(LoginID);
GO

CREATE TABLE dbo.tb_user_info (            -- written by the phone app
    user_id    NVARCHAR(50) NOT NULL,      -- MasterUser.LoginID
    push_token NVARCHAR(400) NULL,
    reg_date   DATETIME NOT NULL
);
GO

CREATE TABLE dbo.PushData (                -- consumed by the push sender
    No         INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    Token      NVARCHAR(400) NULL,
    Title      NVARCHAR(200) NULL,
    Msg        NVARCHAR(1000) NULL,
    InsertTime DATETIME NOT NULL DEFAULT GETDATE()
);
GO

CREATE TABLE dbo.Model (
    Code         NVARCHAR(20) NOT NULL PRIMARY KEY,
    ModelID      INT NOT NULL,
    Name         NVARCHAR(50) NOT NULL,
    InCount      INT NOT NULL DEFAULT 0,
    OutCount     INT NOT NULL DEFAULT 0,
    DetailCount  INT NOT NULL DEFAULT 0,
    K1Name NVARCHAR(20) NULL, K2Name NVARCHAR(20) NULL, K3Name NVARCHAR(20) NULL,
    K4Name NVARCHAR(20) NULL, K5Name NVARCHAR(20) NULL,
    K1Color2 INT NULL, K2Color2 INT NULL, K3Color2 INT NULL, K4Color2 INT NULL, K5Color2 INT NULL,
    K1Index INT NULL, K2Index INT NULL, K3Index INT NULL, K4Index INT NULL, K5Index INT NULL,
    SetCountHigh FLOAT NULL,
    SetCountLow  FLOAT NULL
);
GO

CREATE TABLE dbo.ModelDetail (
    No      INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    ModelID INT NOT NULL,
    K1 INT NOT NULL DEFAULT 0, K2 INT NOT NULL DEFAULT 0, K3 INT NOT NULL DEFAULT 0,
    K4 INT NOT NULL DEFAULT 0, K5 INT NOT NULL DEFAULT 0,
    Name    NVARCHAR(100) NULL
);
CREATE INDEX IX_ModelDetail_ModelID ON dbo.ModelDetail(ModelID);
GO

CREATE TABLE dbo.ControllerInfo (
    ControllerID    INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    SerialNo        NVARCHAR(20) NOT NULL,
    Serial          NVARCHAR(20) NULL,
    MasterID        INT NOT NULL DEFAULT -1,   -- -1: registration removed
    ModelCODE       NVARCHAR(20) NULL,
    ControllerName  NVARCHAR(50) NULL DEFAULT N'',
    TempName        NVARCHAR(20) NULL DEFAULT N'현재온도',
    SetTempName     NVARCHAR(20) NULL DEFAULT N'설정온도',
    In1 NVARCHAR(20) NULL, In2 NVARCHAR(20) NULL, In3 NVARCHAR(20) NULL,
    In4 NVARCHAR(20) NULL, In5 NVARCHAR(20) NULL,
    Out1 NVARCHAR(20) NULL, Out2 NVARCHAR(20) NULL, Out3 NVARCHAR(20) NULL,
    Out4 NVARCHAR(20) NULL, Out5 NVARCHAR(20) NULL,
    HighTemp        FLOAT NULL DEFAULT 50.0,
    LowTemp         FLOAT NULL DEFAULT -10.0,
    Alarm           BIT NOT NULL DEFAULT 1,
    AlarmX          BIT NOT NULL DEFAULT 0,
    WritingDateTime DATETIME NULL
);
CREATE INDEX IX_ControllerInfo_MasterID ON dbo.ControllerInfo(MasterID);
CREATE INDEX IX_ControllerInfo_SerialNo ON dbo.ControllerInfo(SerialNo);
GO

CREATE TABLE dbo.TempState (                -- latest state, written by the data server
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    SerialNo     NVARCHAR(20) NOT NULL,
    ControllerID INT NULL,
    CheckDate    DATETIME NULL,
    Temp         FLOAT NULL,
    SetTemp      FLOAT NULL,
    DIn1 BIT NULL, DIn2 BIT NULL, DIn3 BIT NULL, DIn4 BIT NULL, DIn5 BIT NULL,
    DOut1 BIT NULL, DOut2 BIT NULL, DOut3 BIT NULL, DOut4 BIT NULL, DOut5 BIT NULL,
    DefrostMode  BIT NULL,
    DefrostState BIT NULL,
    PowerState   BIT NULL,
    Err          NVARCHAR(10) NULL
);
CREATE INDEX IX_TempState_SerialNo ON dbo.TempState(SerialNo);
CREATE INDEX IX_TempState_ControllerID ON dbo.TempState(ControllerID);
GO

CREATE TABLE dbo.TempCheck (                -- history samples, written by the data server
    SerialNo     NVARCHAR(20) NOT NULL,
    CheckDate    DATETIME NOT NULL,
    Temp         FLOAT NULL,
    SetTemp      FLOAT NULL,
    DOut1 BIT NULL, DOut2 BIT NULL, DOut3 BIT NULL, DOut4 BIT NULL, DOut5 BIT NULL,
    DefrostMode  BIT NULL,
    DefrostState BIT NULL,
    Err          NVARCHAR(10) NULL
);
CREATE CLUSTERED INDEX IX_TempCheck_SerialNo_CheckDate ON dbo.TempCheck(SerialNo, CheckDate);
CREATE INDEX IX_TempCheck_CheckDate ON dbo.TempCheck(CheckDate);
GO

CREATE TABLE dbo.Alarm (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    ControllerID INT NOT NULL,              -- negative: hidden by the operator
    ErrCode      NVARCHAR(200) NULL,
    StartTime    DATETIME NULL,
    EndTime      NVARCHAR(30) NULL,         -- NULL or empty while the alarm is active
    CheckTime    DATETIME NULL
);
CREATE INDEX IX_Alarm_ControllerID_StartTime ON dbo.Alarm(ControllerID, StartTime);
GO

CREATE TABLE dbo.PC_VERSION (
    VERSION NVARCHAR(20) NOT NULL
);
INSERT INTO dbo.PC_VERSION(VERSION) VALUES (N'v1.0.1');
GO

-- Commands for the controllers, queued by usp_Controller 'T' and 'P' and consumed by the data
-- server, which sets DoneTime when it has forwarded a row.
CREATE TABLE dbo.ControllerCommand (
    No           INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    ControllerID INT NOT NULL,
    SerialNo     NVARCHAR(20) NULL,
    Command      NCHAR(1) NOT NULL,          -- 'T' set point, 'P' power and defrost state
    SetTemp      FLOAT NULL,
    PowerState   BIT NULL,
    Defrost      BIT NULL,
    RequestTime  DATETIME NOT NULL DEFAULT GETDATE(),
    DoneTime     DATETIME NULL
);
CREATE INDEX IX_ControllerCommand_Pending ON dbo.ControllerCommand(DoneTime, No);
GO
