-- A small vocabulary for segmentation, and two kanji known only to the kanji table.
CREATE TABLE vocab (
  id INTEGER PRIMARY KEY, expression TEXT, reading TEXT, furigana TEXT, levels TEXT, pos TEXT,
  gloss_en TEXT, gloss_vi TEXT, han_viet TEXT, common INTEGER, gloss_vi_source TEXT);
INSERT INTO vocab (id, expression, reading, levels, pos, common) VALUES
  (1, '私', 'わたし', '["N5"]', '["pn"]', 1),
  (2, '毎朝', 'まいあさ', '["N5"]', '["n"]', 1),
  (3, 'パン', 'パン', '["N5"]', '["n"]', 1),
  (4, '友達', 'ともだち', '["N5"]', '["n"]', 1),
  (5, '映画', 'えいが', '["N5"]', '["n"]', 1),
  (6, '本', 'ほん', '["N5"]', '["n"]', 1),
  (7, '食べる', 'たべる', '["N5"]', '["v1","vt"]', 1),
  (8, '見る', 'みる', '["N5"]', '["v1","vt"]', 1),
  (9, '行く', 'いく', '["N5"]', '["v5k-s","vi"]', 1),
  (10, '読む', 'よむ', '["N5"]', '["v5m","vt"]', 1),
  (11, 'は', 'は', '["N5"]', '["prt"]', 1),
  (12, '書く', 'かく', '["N5"]', '["v5k"]', 1),
  (13, '猫', 'ねこ', '["N5"]', '["n"]', 1),
  (14, '眼鏡', 'めがね', '["N5"]', '["n"]', 0),
  (15, '写真', 'しゃしん', '["N4"]', '["n"]', 1),
  (16, 'すし', 'すし', '["N4"]', '["n"]', 1),
  (17, '寿司屋', 'すしや', '["N3"]', '["n"]', 1);
CREATE TABLE kanji (char TEXT, level TEXT, strokes INTEGER, on_readings TEXT, kun_readings TEXT,
  meanings_vi TEXT, meanings_en TEXT, han_viet TEXT, radicals TEXT, grade INTEGER, freq INTEGER);
INSERT INTO kanji (char, level, strokes) VALUES ('毎', 'N5', 6), ('日', 'N5', 4), ('本', 'N5', 5), ('食', 'N5', 9);
CREATE TABLE grammar (id INTEGER PRIMARY KEY, level TEXT, pattern TEXT, romaji TEXT, meaning_en TEXT,
  explanation_vi TEXT, examples TEXT, lesson INTEGER, source TEXT);
