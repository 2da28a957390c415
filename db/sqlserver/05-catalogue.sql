-- The model catalogue: the controller models the console knows, their outputs (default names,
-- lamp colours as 24-bit RGB, positions in the tile's output row), set-point ranges and the
-- descriptions of output combinations shown on the detail screen. The same rows as the embedded
-- database of the console (src/data/EmbeddedCatalogue.cpp); a test checks that both agree.
-- Registration (usp_Controller 'F') gives a new controller the model RZ410, which must exist.
-- Replaces the whole catalogue: run it on a new database, or again after a catalogue change.

DELETE FROM dbo.ModelDetail;
DELETE FROM dbo.Model;

-- Code, ModelID, Name, InCount, OutCount, DetailCount; default names of outputs 1 to 5;
-- their lamp colours; their positions; set-point range high and low.
INSERT INTO dbo.Model (Code, ModelID, Name, InCount, OutCount, DetailCount,
    K1Name, K2Name, K3Name, K4Name, K5Name, K1Color2, K2Color2, K3Color2, K4Color2, K5Color2,
    K1Index, K2Index, K3Index, K4Index, K5Index, SetCountHigh, SetCountLow)
VALUES
    (N'RZ410', 410, N'RZ410', 2, 3, 4,
        N'압축기', N'제상', N'팬', N'', N'',
        2003199, 16729344, 3329330, 0, 0, 1, 2, 3, 4, 5, 20.0, -40.0),
    (N'RZ520', 520, N'RZ520', 3, 4, 5,
        N'압축기', N'제상', N'팬', N'경보', N'',
        2003199, 16729344, 3329330, 14423100, 0, 1, 2, 3, 4, 5, 30.0, -50.0),
    (N'RZ610', 610, N'RZ610', 2, 4, 4,
        N'압축기', N'제상히터', N'증발기팬', N'응축기팬', N'',
        2003199, 16729344, 3329330, 2142890, 0, 1, 2, 3, 4, 5, 25.0, -45.0),
    (N'RZ620', 620, N'RZ620', 4, 5, 4,
        N'압축기', N'제상', N'팬', N'조명', N'경보',
        2003199, 16729344, 3329330, 16766720, 14423100, 1, 2, 3, 4, 5, 25.0, -45.0),
    (N'RZ730', 730, N'RZ730', 5, 5, 5,
        N'압축기1', N'압축기2', N'제상', N'팬', N'경보',
        2003199, 4286945, 16729344, 3329330, 14423100, 1, 2, 4, 3, 5, 30.0, -60.0),
    (N'RC100', 100, N'RC100', 1, 1, 0,
        N'냉동기', N'', N'', N'', N'',
        2003199, 0, 0, 0, 0, 1, 2, 3, 4, 5, 30.0, -30.0),
    (N'RC210', 210, N'RC210', 2, 2, 2,
        N'압축기', N'팬', N'', N'', N'',
        2003199, 3329330, 0, 0, 0, 1, 2, 3, 4, 5, 20.0, -20.0),
    (N'RH300', 300, N'RH300', 1, 2, 2,
        N'히터', N'순환팬', N'', N'', N'',
        16747520, 3329330, 0, 0, 0, 1, 2, 3, 4, 5, 90.0, 0.0),
    (N'RD500', 500, N'RD500', 0, 0, 0,
        N'', N'', N'', N'', N'',
        0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 99.0, -99.0);

INSERT INTO dbo.ModelDetail (ModelID, K1, K2, K3, K4, K5, Name)
VALUES
    (410, 1, 0, 1, 0, 0, N'냉동 운전'),
    (410, 0, 1, 0, 0, 0, N'제상 운전'),
    (410, 0, 0, 1, 0, 0, N'송풍 운전'),
    (410, 0, 0, 0, 0, 0, N'운전 대기'),
    (520, 1, 0, 1, 0, 0, N'냉동 운전'),
    (520, 0, 1, 0, 0, 0, N'제상 운전'),
    (520, 0, 0, 1, 0, 0, N'송풍 운전'),
    (520, 0, 0, 0, 0, 0, N'운전 대기'),
    (520, 1, 0, 1, 1, 0, N'냉동 운전 (경보)'),
    (610, 1, 0, 1, 1, 0, N'냉동 운전'),
    (610, 0, 1, 0, 0, 0, N'제상 운전'),
    (610, 0, 0, 1, 0, 0, N'송풍 운전'),
    (610, 0, 0, 0, 0, 0, N'운전 대기'),
    (620, 1, 0, 1, 0, 0, N'냉동 운전'),
    (620, 1, 0, 1, 1, 0, N'냉동 운전'),
    (620, 0, 1, 0, 0, 0, N'제상 운전'),
    (620, 0, 0, 0, 0, 0, N'운전 대기'),
    (730, 1, 1, 0, 1, 0, N'2단 냉동 운전'),
    (730, 1, 0, 0, 1, 0, N'1단 냉동 운전'),
    (730, 0, 0, 1, 0, 0, N'제상 운전'),
    (730, 0, 0, 0, 1, 0, N'송풍 운전'),
    (730, 0, 0, 0, 0, 0, N'운전 대기'),
    (210, 1, 1, 0, 0, 0, N'냉장 운전'),
    (210, 0, 0, 0, 0, 0, N'운전 대기'),
    (300, 1, 1, 0, 0, 0, N'가열 운전'),
    (300, 0, 1, 0, 0, 0, N'순환 운전');
GO
