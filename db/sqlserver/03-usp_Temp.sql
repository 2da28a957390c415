-- Dashboard page.
--   'A' @MasterID, @Page (1-based), @PAGE_SIZE
-- One page of the owner's controllers in ControllerID order, removed ones (MasterID -1) left out,
-- with names, the latest state (LEFT JOIN: a controller that never reported is still listed)
-- and the model data. An output without its own name gets the model's name for it.
CREATE OR ALTER PROCEDURE dbo.usp_Temp
    @Option    NCHAR(1),
    @MasterID  INT,
    @Page      INT = 1,
    @PAGE_SIZE INT = 12
AS
BEGIN
    SET NOCOUNT ON;

    IF @Option <> N'A'
        THROW 50003, N'usp_Temp: unknown option.', 1;
    -- Odd inputs as the embedded database reads them: no page or one below 1 is page 1; no
    -- page size or a negative one is 0, which gives an empty page (FETCH NEXT 0 would fail).
    IF ISNULL(@Page, 0) < 1 SET @Page = 1;
    IF @PAGE_SIZE IS NULL OR @PAGE_SIZE < 0 SET @PAGE_SIZE = 0;
    DECLARE @First BIGINT = (CAST(@Page AS BIGINT) - 1) * @PAGE_SIZE;
    DECLARE @Last BIGINT = @First + @PAGE_SIZE;

    -- The page's keys first (from the owner index), so only the page's own rows are joined.
    WITH Owned AS (
        SELECT ControllerID, ROW_NUMBER() OVER (ORDER BY ControllerID) AS RowNo
          FROM dbo.ControllerInfo
         WHERE MasterID = @MasterID AND MasterID <> -1),
    PageKeys AS (
        SELECT ControllerID FROM Owned WHERE RowNo > @First AND RowNo <= @Last)
    SELECT C.ControllerID,
           ISNULL(C.ControllerName, N'') AS ControllerName,
           ISNULL(M.Name, N'') AS ControllerModel,
           ISNULL(C.Serial, C.SerialNo) AS Serial,
           CONVERT(NVARCHAR(19), C.WritingDateTime, 120) AS WDT,
           C.TempName, C.SetTempName,
           C.In1, C.In2, C.In3, C.In4, C.In5,
           CASE WHEN ISNULL(C.Out1, N'') = N'' THEN M.K1Name ELSE C.Out1 END AS Out1,
           CASE WHEN ISNULL(C.Out2, N'') = N'' THEN M.K2Name ELSE C.Out2 END AS Out2,
           CASE WHEN ISNULL(C.Out3, N'') = N'' THEN M.K3Name ELSE C.Out3 END AS Out3,
           CASE WHEN ISNULL(C.Out4, N'') = N'' THEN M.K4Name ELSE C.Out4 END AS Out4,
           CASE WHEN ISNULL(C.Out5, N'') = N'' THEN M.K5Name ELSE C.Out5 END AS Out5,
           ISNULL(M.InCount, 0) AS InCount,
           ISNULL(M.OutCount, 0) AS OutCount,
           S.DIn1, S.DIn2, S.DIn3, S.DIn4, S.DIn5,
           S.DOut1, S.DOut2, S.DOut3, S.DOut4, S.DOut5,
           M.K1Color2, M.K2Color2, M.K3Color2, M.K4Color2, M.K5Color2,
           M.K1Index, M.K2Index, M.K3Index, M.K4Index, M.K5Index,
           S.CheckDate, S.Temp, S.SetTemp,
           C.HighTemp, C.LowTemp,
           S.DefrostMode, S.DefrostState, S.PowerState,
           C.Alarm,
           S.Err
      FROM PageKeys AS P
      JOIN dbo.ControllerInfo AS C ON C.ControllerID = P.ControllerID
      LEFT JOIN dbo.Model AS M ON M.Code = C.ModelCODE
      OUTER APPLY (SELECT TOP (1) T.* FROM dbo.TempState AS T
                    WHERE T.SerialNo = C.SerialNo ORDER BY T.No DESC) AS S
     ORDER BY C.ControllerID;
END
GO
