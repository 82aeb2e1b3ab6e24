-- The five optional content tables and the sentence table, a few rows each.
CREATE TABLE conversations (
  id TEXT, level TEXT, category TEXT, category_name TEXT, title TEXT, situation_vi TEXT,
  turns_json TEXT, key_points_json TEXT, cultural_tips_vi TEXT);
INSERT INTO conversations VALUES
  ('c1', 'N5', 'shop', 'Mua sắm', 'Ở CỬA HÀNG', 'Mua táo',
   '[{"speaker":"A","text_ja":"りんごを ください","reading":null,"text_vi":"Cho tôi táo"},
     ["B","はい","はい","Vâng"]]',
   '["ください"]', NULL),
  ('c2', 'N5', 'shop', 'Mua sắm', 'Trống', 'Không có', '[]', 'not json', 'Mẹo'),
  ('c3', 'N4', 'home', 'Nhà', 'Hỏng', 'Lỗi', '[{"speaker":"A","text_ja":"x"}]', '[]', NULL);

CREATE TABLE exam_questions (
  id INTEGER PRIMARY KEY, level TEXT, task TEXT, question_title TEXT, context_text TEXT, question TEXT,
  option1 TEXT, option2 TEXT, option3 TEXT, option4 TEXT, correct_answer INTEGER, explanation_vi TEXT,
  key_ref TEXT);
INSERT INTO exam_questions VALUES
  (2, 'N5', 'kanji_reading', 'Đọc', 'bối cảnh riêng', '学生', 'がくせい', 'がっせい', 'がくしょう', 'せいと', 1,
   'Giải thích', NULL),
  (1, 'N4', 'grammar', 'Ngữ pháp', NULL, '〜てもいい', 'a', 'b', 'c', 'd', 7, 'Sai', 'k1'),
  (3, 'N5', 'grammar', 'Ngữ pháp', NULL, 'です', 'a', 'b', 'c', 'd', 2, 'Đúng', NULL);

CREATE TABLE comprehension_reading (
  id TEXT, level TEXT, genre TEXT, topic TEXT, passage_ja TEXT, passage_vi TEXT, questions_json TEXT);
INSERT INTO comprehension_reading VALUES
  ('r1', 'N5', 'letter', 'Thư', '手紙', 'Bức thư',
   '[{"q_no":1,"question_ja":"誰?","options":["a","b"],"answer_index":1},
     [2,"何?",null,["x"],0,"vì"]]'),
  ('r2', 'N5', 'note', 'Ghi chú', 'メモ', NULL, '[{"q_no":1,"question_ja":"?","options":[],"answer_index":-1}]');

CREATE TABLE sentence_patterns (
  id INTEGER PRIMARY KEY, level TEXT, category TEXT, pattern_name TEXT, formula_structure TEXT,
  core_vocab_ids TEXT, grammar_id INTEGER, sentence_ja TEXT, furigana TEXT, sentence_vi TEXT,
  sentence_en TEXT, pitch_pattern TEXT, usage_note TEXT, lesson_no INTEGER, src TEXT);
INSERT INTO sentence_patterns VALUES
  (5, 'N5', 'basic', 'Khẳng định', 'N は N です', '[3, 1, 2]', 11, '学生です', '{"not":"decoded"}',
   'Là học sinh', NULL, NULL, 'Dùng lịch sự', 1, NULL),
  (6, 'N5', 'basic', 'Phủ định', 'N じゃない', '[1.5]', NULL, 'じゃない', NULL, 'Không phải', NULL, NULL, NULL,
   1, NULL),
  (7, 'N4', 'basic', 'Cho phép', 'V てもいい', NULL, 10, '食べてもいい', NULL, 'Được ăn', NULL, NULL, NULL,
   NULL, NULL);

CREATE TABLE comprehension_listening (
  id TEXT, level TEXT, type_name TEXT, situation_vi TEXT, script_ja TEXT, script_vi TEXT,
  options_json TEXT, answer_index INTEGER, explanation_vi TEXT);
INSERT INTO comprehension_listening VALUES
  ('l1', 'N5', 'Hiểu nhiệm vụ', 'Ở nhà ga', '駅で', 'Ở ga', '["a","b","c"]', 2, NULL),
  ('l2', 'N5', 'Hiểu điểm chính', NULL, '店で', NULL, '["a",3]', 9, 'Giải thích');

CREATE TABLE sentences (id TEXT, ja TEXT, vi TEXT, en TEXT, n_chars INTEGER);
INSERT INTO sentences VALUES ('s1', '学生です', 'Là học sinh', NULL, 4), ('s2', '見る', NULL, 'see', 2);
