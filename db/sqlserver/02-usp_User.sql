-- Accounts.
--   'O' @LoginID                                the account rows of that sign-in ID
--   'E' @LoginID, @Password, @Name, @Position   a new owner's administrator: MasterID = UserID
-- LoginID compares without regard to letter case (the database collation).
-- The parameters are wider than the columns: SQL Server would cut a longer value to a parameter's
-- length without a word (a look-up could then find another account); a value too long for its
-- column is refused here instead.
CREATE OR ALTER PROCEDURE dbo.usp_User
    @Option   NCHAR(1),
    @LoginID  NVARCHAR(4000) = NULL,
    @Password NVARCHAR(4000) = NULL,
    @Name     NVARCHAR(4000) = NULL,
    @Position NVARCHAR(4000) = NULL
AS
BEGIN
    SET NOCOUNT ON;

    IF LEN(@LoginID) > 50 OR LEN(@Password) > 50
        THROW 50008, N'아이디와 비밀번호는 50자를 넘을 수 없습니다.', 1;
    IF LEN(@Name) > 100
        THROW 50009, N'이름은 100자를 넘을 수 없습니다.', 1;
    IF LEN(@Position) > 20
        THROW 50009, N'직위는 20자를 넘을 수 없습니다.', 1;

    IF @Option = N'O'
    BEGIN
        SELECT * FROM dbo.MasterUser WHERE LoginID = @LoginID ORDER BY UserID;
        RETURN;
    END

    IF @Option = N'E'
    BEGIN
        IF LTRIM(RTRIM(ISNULL(@LoginID, N''))) = N''
            THROW 50001, N'usp_User: LoginID is empty.', 1;
        BEGIN TRANSACTION;
        IF EXISTS (SELECT 1 FROM dbo.MasterUser WITH (UPDLOCK, HOLDLOCK) WHERE LoginID = @LoginID)
        BEGIN
            ROLLBACK TRANSACTION;
            THROW 50002, N'이미 존재하는 아이디입니다', 1;
        END
        INSERT INTO dbo.MasterUser(MasterID, LoginID, Password, Name, Position, IsUsable,
                                   WritingDateTime)
        VALUES (0, @LoginID, @Password, @Name, @Position, 1, GETDATE());
        UPDATE dbo.MasterUser SET MasterID = UserID WHERE UserID = SCOPE_IDENTITY();
        COMMIT TRANSACTION;
        RETURN;
    END;

    THROW 50003, N'usp_User: unknown option.', 1;
END
GO
