#!/usr/bin/env python3
"""Builds the demo question bank of the local service from its sources.

The questions are written in question_bank_source/<subject>.py; this script numbers them,
stamps their dates, checks them and writes data/question_bank/ in the service's JSON forms:
questions/<subject>.json, passages.json, topics.json and subjects.json.

    python3 tools/fake_service/make_question_bank.py
"""

import collections
import importlib.util
import json
import pathlib
import re
import sys
import zlib

# The sources are data, not modules to cache next to them.
sys.dont_write_bytecode = True

HERE = pathlib.Path(__file__).resolve().parent
SOURCES = HERE / "question_bank_source"
OUT = HERE / "data" / "question_bank"

# Subjects in the order their files are read; ids are those of the app's subject table.
SUBJECT_FILES = ["english", "mathematics", "physics", "chemistry", "biology", "literature", "economics",
                 "government"]
BODIES = ["jamb", "waec", "neco", "post_utme"]
# Fixed time stamps, so that the files only change when the questions do.
BASE_TIME = 1609718400  # 2021-01-04 00:00 UTC
HOUR = 3600
DAY = 86400


def load(name):
    spec = importlib.util.spec_from_file_location(name, SOURCES / f"{name}.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def html(text):
    return text if text.startswith("<") else f"<p>{text}</p>"


def fail(message):
    sys.exit(f"make_question_bank: {message}")


def main():
    modules = [load(name) for name in SUBJECT_FILES]

    # Passages first: every question names its passage by key.
    passages, passage_ids = [], {}
    for module in modules:
        for key, content in getattr(module, "PASSAGES", {}).items():
            if key in passage_ids:
                fail(f"passage {key} appears twice")
            passage_ids[key] = len(passages) + 1
            passages.append({"id": passage_ids[key], "content": re.sub(r"\s+", " ", content.strip()),
                             "update_date": BASE_TIME + passage_ids[key] * DAY})

    # Every question with its subject, in the order the service would have added them: by
    # year, then exam body, then subject, then as written.
    rows = []
    for module in modules:
        topics = {key for key, *_ in module.TOPICS}
        for position, row in enumerate(module.QUESTIONS):
            topic, body, year, question, options, answer, explanation, *extra = row
            rows.append((module, position, "obj", topic, body, year, question, options, answer, explanation,
                         extra[0] if extra else {}))
        for position, row in enumerate(module.THEORY):
            topic, body, year, question, guide, *extra = row
            rows.append((module, 1000 + position, "theory", topic, body, year, question, [], "", guide,
                         extra[0] if extra else {}))
        for row in rows:
            if row[0] is module and row[3] not in topics:
                fail(f"{module.SUBJECT['slug']}: unknown topic {row[3]}")
    rows.sort(key=lambda r: (r[5], BODIES.index(r[4]), SUBJECT_FILES.index(r[0].__name__), r[1]))

    rows = balance_answers(rows)

    seen_texts = set()
    by_subject = {module.__name__: [] for module in modules}
    topic_questions = {}
    for number, (module, _, kind, topic, body, year, question, options, answer, explanation, extra) in enumerate(
            rows, start=1):
        where = f"{module.SUBJECT['slug']} question {number} ({question[:40]}...)"
        if body not in BODIES or not 2000 <= year <= 2024:
            fail(f"{where}: exam body or year")
        if question in seen_texts:
            fail(f"{where}: written twice")
        seen_texts.add(question)
        if kind == "obj":
            if not 2 <= len(options) <= 5 or len(set(options)) != len(options) or any(not o for o in options):
                fail(f"{where}: options")
            if answer not in "ABCDE"[:len(options)] or len(answer) != 1:
                fail(f"{where}: answer {answer} is not one of its options")
        ref = extra.get("ref")
        if ref is not None and ref not in passage_ids:
            fail(f"{where}: unknown passage {ref}")
        # A picture the local service serves from data/storage/classroom/ (make_pictures.py).
        photo = extra.get("photo", "")
        if photo and not (OUT.parent / "storage" / "classroom" / photo).is_file():
            fail(f"{where}: no picture {photo}")
        letters = options + [""] * (5 - len(options))
        added = BASE_TIME + number * HOUR
        by_subject[module.__name__].append({
            "id": number,
            "cat_id": module.SUBJECT["id"],
            "ref_id": passage_ids[ref] if ref else 0,
            "exam_body": body,
            "exam_year": year,
            "question": html(question),
            "option_a": letters[0],
            "option_b": letters[1],
            "option_c": letters[2],
            "option_d": letters[3],
            "option_e": letters[4],
            # The service stores the letter in lower case, as answers are logged.
            "correct_answer": answer.lower(),
            "photo": photo,
            "explanation": html(explanation),
            "is_hidden": 1,
            "type": kind,
            "editor_images": "",
            "date_added": added,
            # Some questions were corrected after they were first published.
            "date_updated": added + 120 * DAY if number % 9 == 0 else added,
            "content": None,
            # The demo novel a question is set on (the service's novels list), if any.
            "novel_id": extra.get("novel"),
            "answer_image": "" if kind == "theory" else None,
        })
        topic_questions.setdefault((module.__name__, topic), []).append(number)

    topics, topic_ids = [], {}
    for module in modules:
        for key, title, parent, note in module.TOPICS:
            topic_ids[(module.__name__, key)] = len(topics) + 1
            topics.append({
                "id": len(topics) + 1,
                "parent_id": topic_ids[(module.__name__, parent)] if parent else 0,
                "slug": f"{module.SUBJECT['slug']}-{key}",
                "subject_id": module.SUBJECT["id"],
                "title": title,
                # A topic without a note has no content and says so.
                "content": note.strip() if note else None,
                "has_content": note is not None,
                "questions": topic_questions.get((module.__name__, key), []),
            })

    OUT.joinpath("questions").mkdir(parents=True, exist_ok=True)
    for old in OUT.joinpath("questions").glob("*.json"):
        old.unlink()
    for module in modules:
        write(OUT / "questions" / f"{module.SUBJECT['slug']}.json", by_subject[module.__name__])
    write(OUT / "passages.json", passages)
    write(OUT / "topics.json", topics)
    write(OUT / "subjects.json", sorted((subject(module.SUBJECT) for module in modules), key=lambda s: s["id"]))
    print(f"{len(rows)} questions, {len(passages)} passages, {len(topics)} topics written to {OUT}")


def balance_answers(rows):
    """Moves correct options so that each letter is about equally often right, as in a real paper.

    The questions were written with the answer wherever it fell; a student should not gain by always
    guessing one letter. Options that are all numbers keep the order they were written in.
    """
    def numeric(options):
        return all(re.match(r"^(\\\(|[-+₦])*\d", option) for option in options)

    counts = collections.Counter()
    balanced = []
    for row in rows:
        module, position, kind, topic, body, year, question, options, answer, explanation, extra = row
        if kind == "obj" and numeric(options):
            counts[answer] += 1
        elif kind == "obj":
            letters = "ABCDE"[:len(options)]
            # A letter picked by the question's hash, unless that letter is already well ahead.
            target = letters[zlib.crc32(question.encode()) % len(letters)]
            if counts[target] > min(counts[letter] for letter in letters) + 3:
                target = min(letters, key=lambda letter: counts[letter])
            options = list(options)
            here, there = "ABCDE".index(answer), "ABCDE".index(target)
            options[here], options[there] = options[there], options[here]
            answer = target
            counts[answer] += 1
        balanced.append((module, position, kind, topic, body, year, question, options, answer, explanation, extra))
    return balanced


# The exam settings the WAEC and NECO set-ups read, as decimal texts; sized to this bank.
EXAM_META = json.dumps({"theoryNo": "2", "objNo": "20", "duration": "40", "practiceDuration": "15",
                        "practiceObjNo": "10", "practiceTheoryNo": "1"})


def subject(fields):
    return {"id": fields["id"], "title": fields["title"], "short": fields["short"], "slug": fields["slug"],
            "challenge": 1, "image": None, "jamb_syllabus": fields["jamb_syllabus"],
            "waec_syllabus": fields["waec_syllabus"], "neco_metadata": EXAM_META, "waec_metadata": EXAM_META,
            "description": fields["description"]}


def write(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
