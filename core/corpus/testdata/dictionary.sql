-- The three dictionary tables with every optional column, and their translations.
CREATE TABLE vocab (
  id INTEGER PRIMARY KEY, expression TEXT, reading TEXT, furigana TEXT, levels TEXT, pos TEXT,
  gloss_en TEXT, gloss_vi TEXT, han_viet TEXT, common INTEGER, gloss_vi_source TEXT, mnemonic_vi TEXT);
INSERT INTO vocab VALUES
  (3, '学生', 'がくせい', '[{"ruby":"学","rt":"がく"},["生","せい"]]', '["N5"]', '["n"]',
   '["student"]', '["học sinh","sinh viên"]', 'HỌC SINH', 1, 'jmdict', 'Nhớ: học'),
  (1, '食べる;喰べる', 'たべる', NULL, 'N5', '["v1","vt"]', 'to eat', 'ăn', NULL, 0, NULL, NULL),
  (2, '見る', 'みる', 'not json', NULL, NULL, NULL, 'nhìn ## xem', NULL, NULL, NULL, NULL),
  (4, '見る', 'みる', NULL, '["N4"]', NULL, NULL, NULL, NULL, 5, NULL, NULL);

CREATE TABLE kanji (
  char TEXT, level TEXT, strokes INTEGER, on_readings TEXT, kun_readings TEXT, meanings_vi TEXT,
  meanings_en TEXT, han_viet TEXT, radicals TEXT, grade INTEGER, freq INTEGER,
  structure_formula TEXT, mnemonic_vi TEXT, radical_breakdown_json TEXT, image_url TEXT,
  related_words_json TEXT);
INSERT INTO kanji VALUES
  ('学', 'N5', 8, '["ガク"]', '["まな.ぶ"]', '["học"]', '["study"]', '["HỌC"]', '["子"]', 1, 63,
   '⺍+冖+子', 'Đứa trẻ học dưới mái nhà', '[{"char":"子","radical_id":39,"is_standard_radical":true}]',
   'kanji/5b66.png', '[]'),
  ('見', 'N5', 7, '["ケン"]', '["み.る"]', '["nhìn"]', '["see"]', '["KIẾN"]', NULL, 1, 22,
   NULL, NULL, NULL, NULL, NULL),
  ('議', 'N3', 20, '["ギ"]', NULL, '["bàn luận"]', NULL, '["NGHỊ"]', NULL, 4, NULL,
   NULL, NULL, NULL, NULL, NULL),
  ('生', 'N5', 5, '["セイ"]', '["い.きる"]', '["sinh"]', '["life"]', '["SINH"]', NULL, 1, 29,
   NULL, NULL, NULL, NULL, NULL);

CREATE TABLE grammar (
  id INTEGER PRIMARY KEY, level TEXT, pattern TEXT, romaji TEXT, meaning_en TEXT, explanation_vi TEXT,
  examples TEXT, lesson INTEGER, source TEXT, mnemonic_vi TEXT, senses_json TEXT,
  nuance_comparison TEXT, jlpt_pitfalls_json TEXT);
INSERT INTO grammar VALUES
  (10, 'N4', '〜てもいい', 'temo ii', 'may', 'Được phép', '[{"ja":"食べてもいい","vi":"ăn cũng được"}]',
   3, 'minna', 'Nhớ', '["permission"]', 'khác ても', '[]'),
  (11, 'N5', '〜です', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (12, 'N5', '〜ます', 'masu', 'polite', 'Lịch sự', 'null', 1, 'minna', NULL, NULL, NULL, NULL);

CREATE TABLE i18n_gloss (entity TEXT, entity_id INTEGER, lang TEXT, gloss TEXT);
INSERT INTO i18n_gloss VALUES
  ('vocab', 3, 'fr', 'étudiant'),
  ('vocab', 3, 'de', 'Schüler'),
  ('vocab', 3, 'fr', 'élève'),
  ('vocab', 999, 'fr', 'orphelin'),
  ('vocab', 'x', 'fr', 'unreadable id'),
  ('kanji', 23398, 'fr', 'étudier'),
  ('kanji', 40000, 'fr', 'sans kanji'),
  ('grammar', 10, 'en', 'may do');
