-- usp_Controller again, with the owner check of the console's commands: 'T' and 'P' given
-- @MasterID queue nothing for a controller of another owner (or a removed one). Without
-- @MasterID the procedure behaves as in 04-usp_Controller.sql.
-- Controller commands and registration.
--   'T' @ControllerID, @SetTemp                  queues a set point
--   'P' @ControllerID, @PowerState, @Defrost     queues a power and defrost state
--        'T' and 'P' with @MasterID: refused unless the controller belongs to that owner, so a
--        console screen left open after a removal, or a crafted ControllerID, queues nothing.
--   'F' @MasterID, @Serial                       registers the serial number to the owner:
--        an unknown serial gets its ControllerInfo row with the default model RZ410; a free
--        one (MasterID -1) is taken over; one registered to another owner is refused.
CREATE OR ALTER PROCEDURE dbo.usp_Controller
    @Option       NCHAR(1),
    @ControllerID INT = NULL,
    @SetTemp      FLOAT = NULL,
    @PowerState   BIT = NULL,
    @Defrost      BIT = NULL,
    @MasterID     INT = NULL,
    @Serial       NVARCHAR(4000) = NULL -- wider than the column: see the check below
AS
BEGIN
    SET NOCOUNT ON;

    IF @Option IN (N'T', N'P')
    BEGIN
        DECLARE @SerialNo NVARCHAR(20);
        SELECT @SerialNo = ISNULL(SerialNo, N'') FROM dbo.ControllerInfo
         WHERE ControllerID = @ControllerID;
        IF @SerialNo IS NULL
            THROW 50004, N'usp_Controller: no controller with this ControllerID.', 1;
        IF @MasterID IS NOT NULL AND NOT EXISTS (
               SELECT 1 FROM dbo.ControllerInfo
                WHERE ControllerID = @ControllerID AND MasterID = @MasterID AND MasterID <> -1)
            THROW 50011, N'다른 곳에서 등록 삭제된 단말기입니다.', 1;
        INSERT INTO dbo.ControllerCommand(ControllerID, SerialNo, Command, SetTemp, PowerState,
                                          Defrost, RequestTime)
        VALUES (@ControllerID, @SerialNo, @Option,
                CASE WHEN @Option = N'T' THEN @SetTemp END,
                CASE WHEN @Option = N'P' THEN ISNULL(@PowerState, 0) END,
                CASE WHEN @Option = N'P' THEN ISNULL(@Defrost, 0) END,
                GETDATE());
        RETURN;
    END

    IF @Option = N'F'
    BEGIN
        SET @Serial = LTRIM(RTRIM(ISNULL(@Serial, N'')));
        IF @Serial = N''
            THROW 50005, N'usp_Controller: the serial number is empty.', 1;
        IF LEN(@Serial) > 20
            THROW 50010, N'시리얼번호는 20자를 넘을 수 없습니다.', 1;
        IF ISNULL(@MasterID, 0) <= 0
            THROW 50006, N'usp_Controller: invalid MasterID.', 1;

        BEGIN TRANSACTION;
        DECLARE @Owner INT;
        SELECT TOP (1) @Owner = ISNULL(MasterID, -1)
          FROM dbo.ControllerInfo WITH (UPDLOCK, HOLDLOCK)
         WHERE SerialNo = @Serial
         ORDER BY ControllerID;

        IF @@ROWCOUNT = 0
            INSERT INTO dbo.ControllerInfo(SerialNo, Serial, MasterID, ModelCODE, WritingDateTime)
            VALUES (@Serial, @Serial, @MasterID, N'RZ410',
                    CONVERT(DATETIME, CONVERT(NVARCHAR(19), GETDATE(), 120)));
        ELSE IF @Owner > 0 AND @Owner <> @MasterID
        BEGIN
            ROLLBACK TRANSACTION;
            DECLARE @Message NVARCHAR(200) = N'이미 다른 계정에 등록된 온도컨트롤러입니다 : ' + @Serial;
            THROW 50007, @Message, 1;
        END
        ELSE
            UPDATE dbo.ControllerInfo SET MasterID = @MasterID WHERE SerialNo = @Serial;
        COMMIT TRANSACTION;
        RETURN;
    END;

    THROW 50003, N'usp_Controller: unknown option.', 1;
END
GO
