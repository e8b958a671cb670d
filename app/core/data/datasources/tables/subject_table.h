#pragma once

#include "core/data/datasources/tables/table_info.h"

// The subjects with their syllabus texts: SubjectTable, SubjectData, SubjectCompanion.
// The field for the SQL column "short" is `short_` in C++ (a keyword); its JSON and text name stay "short".
#define SUBJECT_COLUMNS(X)                                                    \
  X(id, "id", "id", integer, false, ())                                       \
  X(title, "title", "title", text, false, ())                                 \
  X(slug, "slug", "slug", text, false, ())                                    \
  X(short_, "short", "short", text, false, ())                                \
  X(image, "image", "image", text, true, ())                                  \
  X(challenge, "challenge", "challenge", boolean, false, (.defaultSql = "0")) \
  X(waecMeta, "waecMeta", "waec_meta", text, true, ())                        \
  X(necoMeta, "necoMeta", "neco_meta", text, true, ())                        \
  X(waecSyllabus, "waecSyllabus", "waec_syllabus", text, true, ())            \
  X(jambSyllabus, "jambSyllabus", "jamb_syllabus", text, true, ())            \
  X(description, "description", "description", text, true, ())

KELVORA_TABLE(SubjectTable, SubjectData, SubjectCompanion, "subject", "id", SUBJECT_COLUMNS, )
