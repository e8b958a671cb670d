# English Language questions of the demo bank, written for this project, with the comprehension
# passages they refer to.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation[, extra]),
# where extra {"ref": key} names a passage of PASSAGES.
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 2,
    "title": "English Language",
    "short": "Eng",
    "slug": "english-language",
    "description": "Comprehension, summary, lexis and structure, and oral English.",
    "jamb_syllabus": "<p>Comprehension and summary; lexis and structure; oral forms of English.</p>",
    "waec_syllabus": "<p>Essay writing; comprehension; summary; lexis and structure; test of orals.</p>",
}

TOPICS = [
    ("comprehension", "Comprehension", None,
     "<p>Read the whole passage once for its general sense before looking at the questions. Then find the "
     "part of the passage each question refers to; the answer must come from the passage, not from what you "
     "already know.</p>"),
    ("lexis", "Lexis: Synonyms, Antonyms and Idioms", None,
     "<p>A word's meaning depends on its sentence. Replace the underlined word with each option and keep the "
     "one that gives the same (or, for antonyms, the opposite) meaning in that sentence.</p>"),
    ("structure", "Structure and Grammar", None,
     "<p>Concord (agreement of subject and verb), tenses, prepositions, question tags and conditional "
     "sentences. Find the true subject of the verb before choosing its form.</p>"),
    ("concord", "Concord", "structure",
     "<p>A singular subject takes a singular verb. Phrases such as <i>as well as</i> and <i>together with</i> "
     "do not change the number of the subject; with <i>neither ... nor</i> the verb agrees with the nearer "
     "subject.</p>"),
    ("oral", "Oral English", None,
     "<p>Vowel and consonant sounds, word stress and intonation. Listen for the sound, not the spelling: "
     "the same letters can stand for different sounds.</p>"),
    ("writing", "Essay and Letter Writing", None,
     "<p>Plan before you write: a clear introduction, one main point per paragraph and a conclusion. Match "
     "the format and tone to the task: informal letter, formal letter, article or speech.</p>"),
]

PASSAGES = {
    "library": """
<p>When the old post office in Ifeoma's town closed, nobody expected the building to be useful again. For two
years its windows gathered dust and its doors were chained. Then a retired teacher, Mr Adebayo, asked the
council whether he might borrow the keys. He had, he said, four hundred books in his sitting room and no more
space for them.</p>
<p>The council agreed, perhaps because no one else wanted the building. Within a month, Mr Adebayo and a group
of secondary school students had swept the floors, mended the shelves and painted a sign that read simply:
READ HERE. At first only children came, mostly to escape the afternoon heat. But children talk, and soon their
parents followed, some to borrow books and some merely to see what the fuss was about.</p>
<p>Today the library lends more than three thousand books a month. It has no computers and opens for only
five hours a day, yet it is seldom empty. Mr Adebayo still arrives first every morning. When visitors ask him
why he gave away his collection, he smiles and says that a book on a private shelf is like a lamp in a locked
room.</p>
""",
    "lagoon": """
<p>For generations the people of Ebute had lived by the lagoon. The men went out before dawn in narrow canoes,
and the women smoked and sold the catch in markets as far away as the city. Children learned to swim before
they could read, and every family could name the seasons by the fish that came with them.</p>
<p>In recent years, however, the catch has grown smaller. The fishermen blame the factories that have sprung
up along the shore and the plastic waste that drifts in with every tide. Some have abandoned their canoes for
work as labourers in the city; others travel further each day, burning fuel they can barely afford, in search
of waters that are still clean.</p>
<p>Last year a group of young people from the village began to collect the plastic that washed up on the
beach. They sell what they can to a recycling company and use the money to buy nets for the older fishermen.
Their effort will not by itself save the lagoon, but it has reminded the village that the water is not only a
source of food but a shared inheritance.</p>
""",
    "sleep": """
<p>Many students believe that the night before an examination is the best time to learn. They sit up until the
early hours, surrounded by notes and cups of strong tea, convinced that whatever they read last will be
freshest in their minds. Research on memory suggests that they are mistaken.</p>
<p>The brain does not store information all at once. During sleep, it sorts the day's experiences,
strengthening some connections and discarding others. A student who gives up sleep to read for three more
hours may therefore remember less, not more, of what she has studied. She is also likely to be tired and
anxious in the examination hall, where clear thinking matters as much as memory.</p>
<p>Teachers have long advised a different approach: short periods of study spread over several weeks, with
regular practice in answering questions. This method is less dramatic than a night of desperate reading, but
it allows knowledge to settle. As one experienced examiner put it, a well-prepared candidate walks into the
hall, while an unprepared one runs.</p>
""",
    "mechanic": """
<p>Mama Nkechi has repaired bicycles at the same junction for twenty years. She began when her husband fell
ill and the family needed money; she had watched him work so often that she knew every part by its sound.
Customers who laughed at her at first now wait patiently under her umbrella, because she is quick, honest and
cheaper than the men across the road. She has trained eleven apprentices, six of them girls, and she tells
each of them the same thing on the first day: "The bicycle does not know who is holding the spanner."</p>
""",
}

LIBRARY = {"ref": "library"}
LAGOON = {"ref": "lagoon"}
SLEEP = {"ref": "sleep"}
MECHANIC = {"ref": "mechanic"}

QUESTIONS = [
    # JAMB 2000: passage on the library, lexis, structure and oral English
    ("comprehension", "jamb", 2000, "Before Mr Adebayo made his request, the old post office had been",
     ["used as a school", "closed and unused for two years", "sold to the council", "turned into a market"], "B",
     "The first paragraph says the post office closed and that for two years its windows gathered dust and "
     "its doors were chained.", LIBRARY),
    ("comprehension", "jamb", 2000, "According to the passage, the council probably agreed to lend the building because",
     ["Mr Adebayo paid them", "the students asked them to", "no one else wanted the building",
      "they wanted to sell books"], "C",
     "The second paragraph opens: \"The council agreed, perhaps because no one else wanted the building.\"",
     LIBRARY),
    ("comprehension", "jamb", 2000, "The children who first came to the library came mostly",
     ["to escape the afternoon heat", "to use the computers", "because their parents sent them",
      "to paint the sign"], "A",
     "The passage says that at first only children came, \"mostly to escape the afternoon heat\". The "
     "library has no computers, and the parents came after the children.", LIBRARY),
    ("comprehension", "jamb", 2000,
     "Mr Adebayo's saying that \"a book on a private shelf is like a lamp in a locked room\" suggests that",
     ["books should be kept safely", "reading is best done at night", "lamps are more useful than books",
      "knowledge is wasted when it is not shared"], "D",
     "A lamp in a locked room gives light that nobody can use. In the same way, a book that only its owner "
     "can reach helps no one else, which is why he gave his books to the library.", LIBRARY),
    ("comprehension", "jamb", 2000, "The word \"seldom\", as used in the last paragraph, means",
     ["often", "rarely", "always", "never"], "B",
     "\"Seldom\" means rarely. The library is rarely empty, in other words it is usually busy.", LIBRARY),
    ("lexis", "jamb", 2000,
     "Choose the option nearest in meaning to the underlined word. The manager was <u>adamant</u> that the shop "
     "would open on Sunday.",
     ["doubtful", "firm", "angry", "happy"], "B",
     "To be adamant is to refuse to change one's mind: the manager was firm about the decision."),
    ("lexis", "jamb", 2000,
     "Choose the option opposite in meaning to the underlined word. The new school rules are <u>lenient</u>.",
     ["mild", "strict", "clear", "recent"], "B",
     "Lenient rules are gentle and forgiving; the opposite is strict. \"Mild\" is close in meaning, not "
     "opposite."),
    ("concord", "jamb", 2000, "Choose the option that best completes the sentence. Neither the teacher nor the "
     "students ____ aware of the change.",
     ["was", "were", "is", "has been"], "B",
     "With neither ... nor, the verb agrees with the nearer subject. \"Students\" is plural and the "
     "sentence is in the past, so \"were\" is correct."),
    ("oral", "jamb", 2000, "Choose the word that has the same vowel sound as the underlined letters in "
     "s<u>ea</u>t.",
     ["set", "sit", "feet", "sat"], "C",
     "The \"ea\" in seat is the long vowel /i:/, the same sound as the \"ee\" in feet. \"Sit\" has the short "
     "vowel /ɪ/."),
    ("structure", "jamb", 2000, "Choose the option that best completes the sentence. She has been living in "
     "Kano ____ 2015.",
     ["for", "since", "from", "by"], "B",
     "\"Since\" is used with a point in time (2015); \"for\" is used with a length of time, as in \"for "
     "ten years\"."),
    # JAMB 2001: passage on the lagoon, lexis, structure and oral English
    ("comprehension", "jamb", 2001, "The people of Ebute traditionally earned their living mainly by",
     ["fishing and selling fish", "working in factories", "farming near the lagoon", "recycling plastic"], "A",
     "The first paragraph describes the men fishing from canoes and the women smoking and selling the "
     "catch.", LAGOON),
    ("comprehension", "jamb", 2001, "According to the passage, the fishermen blame the smaller catch on",
     ["the young people of the village", "the price of fuel", "the factories on the shore and plastic waste",
      "the women who sell the fish"], "C",
     "The second paragraph says: \"The fishermen blame the factories that have sprung up along the shore and "
     "the plastic waste that drifts in with every tide.\"", LAGOON),
    ("comprehension", "jamb", 2001, "Some fishermen now travel further each day because they",
     ["enjoy long journeys", "are looking for waters that are still clean", "have bought bigger canoes",
      "want to sell in the city"], "B",
     "They travel further \"in search of waters that are still clean\", although the fuel is costly.", LAGOON),
    ("comprehension", "jamb", 2001, "The young people use the money they earn from recycling to",
     ["build a factory", "pay for their schooling", "clean the city", "buy nets for the older fishermen"], "D",
     "The last paragraph says they sell the plastic and \"use the money to buy nets for the older "
     "fishermen\".", LAGOON),
    ("comprehension", "jamb", 2001, "The writer's view of the young people's effort is that it",
     ["will certainly save the lagoon", "is valuable although not enough on its own", "is a waste of time",
      "should be stopped by the village"], "B",
     "The writer says it \"will not by itself save the lagoon\" but has reminded the village of something "
     "important: useful, though limited.", LAGOON),
    ("lexis", "jamb", 2001, "Choose the correctly spelt word.",
     ["acommodation", "accomodation", "accommodation", "acomodation"], "C",
     "Accommodation has a double c and a double m."),
    ("structure", "jamb", 2001, "Choose the option that best completes the sentence. If I ____ you, I would "
     "accept the offer.",
     ["am", "was", "were", "be"], "C",
     "For an imagined or unreal condition, formal English uses \"were\" for every person: \"If I were you\"."),
    ("lexis", "jamb", 2001, "Choose the option nearest in meaning to the underlined word. The chairman's speech "
     "was rather <u>verbose</u>.",
     ["brief", "wordy", "loud", "clear"], "B",
     "A verbose speech uses more words than it needs; it is wordy. \"Brief\" is the opposite."),
    ("structure", "jamb", 2001, "Choose the option that best completes the sentence. The committee ____ its "
     "report yesterday.",
     ["submit", "submits", "submitted", "has submitted"], "C",
     "\"Yesterday\" marks a finished time in the past, which needs the simple past \"submitted\". The present "
     "perfect (\"has submitted\") is not used with a finished past time."),
    ("oral", "jamb", 2001, "Choose the word that has a different stress pattern from the others.",
     ["table", "window", "begin", "paper"], "C",
     "TAble, WINdow and PAper are stressed on the first syllable; beGIN is stressed on the second."),
    # JAMB 2002: passage on sleep and study, lexis, structure and oral English
    ("comprehension", "jamb", 2002, "The main idea of the passage is that",
     ["students should drink strong tea", "examinations should be abolished",
      "steady study over time works better than reading all night before an examination",
      "teachers do not understand memory"], "C",
     "The passage argues against studying all night and recommends short periods of study over several weeks.",
     SLEEP),
    ("comprehension", "jamb", 2002, "According to the passage, during sleep the brain",
     ["sorts the day's experiences, keeping some and discarding others", "stops working completely",
      "stores everything it learned", "forgets everything it learned"], "A",
     "The second paragraph says that during sleep the brain \"sorts the day's experiences, strengthening some "
     "connections and discarding others\".", SLEEP),
    ("comprehension", "jamb", 2002, "A student who gives up sleep to read for longer may",
     ["remember everything better", "remember less of what she has studied", "finish the examination early",
      "need no revision at all"], "B",
     "The passage says she \"may therefore remember less, not more, of what she has studied\".", SLEEP),
    ("comprehension", "jamb", 2002, "\"It allows knowledge to settle\" means that knowledge",
     ["is forgotten quickly", "becomes boring", "is shared with others", "becomes firmly fixed in the memory"],
     "D",
     "Settling suggests something coming to rest and becoming steady; knowledge learned gradually stays "
     "in the memory.", SLEEP),
    ("comprehension", "jamb", 2002, "The examiner's remark contrasts",
     ["calm confidence with panic", "walking with exercise", "good teachers with bad teachers",
      "early arrival with lateness"], "A",
     "The candidate who walks into the hall is calm; the one who runs is in a hurry and anxious. The remark is "
     "about state of mind, not speed.", SLEEP),
    ("concord", "jamb", 2002, "Choose the option that best completes the sentence. The boy, as well as his "
     "friends, ____ coming to the party.",
     ["are", "is", "were", "have"], "B",
     "The subject is \"the boy\"; a phrase introduced by \"as well as\" does not make the subject plural, so "
     "the verb is singular: \"is\"."),
    ("lexis", "jamb", 2002, "Choose the option opposite in meaning to the underlined word. The rumour about the "
     "principal was <u>baseless</u>.",
     ["unfounded", "well-founded", "false", "harmful"], "B",
     "A baseless rumour has no facts behind it. Its opposite is well-founded. \"Unfounded\" and \"false\" are "
     "close in meaning to baseless."),
    ("lexis", "jamb", 2002, "Choose the option that best explains the idiom. Bola <u>let the cat out of the "
     "bag</u> before the surprise party.",
     ["revealed the secret", "lost her pet", "arrived late", "bought a present"], "A",
     "To let the cat out of the bag is to reveal a secret, usually by accident."),
    ("concord", "jamb", 2002, "Choose the option that best completes the sentence. Each of the girls ____ a "
     "school uniform.",
     ["have", "has", "are having", "were having"], "B",
     "\"Each\" is singular, so it takes the singular verb \"has\", whatever the plural noun after \"of\"."),
    ("oral", "jamb", 2002, "Choose the word that has the same consonant sound as the underlined letters in "
     "ma<u>ch</u>ine.",
     ["church", "shoe", "character", "cheese"], "B",
     "The \"ch\" in machine is pronounced /ʃ/, as the \"sh\" in shoe. In church and cheese it is /tʃ/, and in "
     "character it is /k/."),
    # JAMB, later years
    ("lexis", "jamb", 2005, "Choose the option nearest in meaning to the underlined word. The principal gave "
     "the students a <u>stern</u> warning.",
     ["gentle", "severe", "late", "funny"], "B",
     "A stern warning is serious and strict, that is severe."),
    ("structure", "jamb", 2008, "Choose the option that best completes the sentence. I look forward to ____ "
     "from you.",
     ["hear", "hearing", "heard", "have heard"], "B",
     "In \"look forward to\", \"to\" is a preposition, so it is followed by the -ing form: \"hearing\"."),
    ("concord", "jamb", 2011, "Choose the option that best completes the sentence. The news ____ very "
     "encouraging.",
     ["are", "is", "were", "have been"], "B",
     "\"News\" looks plural but is an uncountable noun that takes a singular verb."),
    ("lexis", "jamb", 2013, "Choose the option that best explains the idiom. The quarrel between the two "
     "prefects was only <u>a storm in a teacup</u>.",
     ["a violent fight", "a lot of fuss over something unimportant", "a secret meeting", "a sudden change of weather"],
     "B",
     "A storm in a teacup is great excitement or anger about a matter that is really small."),
    ("lexis", "jamb", 2015, "Choose the option opposite in meaning to the underlined word. Her reply to the "
     "question was <u>ambiguous</u>.",
     ["clear", "unclear", "long", "rude"], "A",
     "An ambiguous reply can be understood in more than one way; the opposite is a clear reply."),
    ("structure", "jamb", 2017, "Choose the option that best completes the sentence. By the time we arrived at "
     "the station, the train ____.",
     ["leaves", "has left", "is leaving", "had left"], "D",
     "The train left before another past event (our arrival), so the past perfect \"had left\" is used."),
    ("oral", "jamb", 2020, "Choose the word that has the same vowel sound as the underlined letters in "
     "b<u>oo</u>t.",
     ["book", "rude", "foot", "but"], "B",
     "Boot has the long vowel /u:/, as in rude. Book and foot have the short vowel /ʊ/."),
    ("structure", "jamb", 2023, "Choose the correct question tag. You must not leave the hall, ____?",
     ["mustn't you", "must you", "do you", "should you"], "B",
     "A negative statement takes a positive tag with the same auxiliary verb: \"must you?\"."),
    # WAEC: passage on the bicycle repairer and lexis and structure
    ("structure", "waec", 2004, "Choose the option that best completes the sentence. The twins are always "
     "quarrelling with ____.",
     ["themselves", "each other", "theirselves", "one other"], "B",
     "\"Each other\" expresses a two-way action between two people. \"Theirselves\" is not standard English."),
    ("lexis", "waec", 2006, "Choose the option nearest in meaning to the underlined word. The village was "
     "<u>deserted</u> when we arrived.",
     ["crowded", "noisy", "empty", "burnt"], "C",
     "A deserted place has been left by its people; it is empty."),
    ("comprehension", "waec", 2010, "According to the passage, Mama Nkechi began repairing bicycles because",
     ["she wanted to train girls", "she had always loved bicycles", "her husband fell ill and the family needed money",
      "the men across the road asked her to"], "C",
     "The passage says she began \"when her husband fell ill and the family needed money\".", MECHANIC),
    ("comprehension", "waec", 2010, "Customers now wait for Mama Nkechi because she is",
     ["quick, honest and cheaper than the men across the road", "the only repairer in town",
      "related to most of them", "able to sell them new bicycles"], "A",
     "The passage gives three reasons: she is quick, honest and cheaper than the men across the road.",
     MECHANIC),
    ("comprehension", "waec", 2010,
     "What does Mama Nkechi mean by \"The bicycle does not know who is holding the spanner\"?",
     ["Bicycles are easy to repair", "Skill matters, not whether the repairer is a man or a woman",
      "Spanners are often stolen", "Apprentices should not touch the tools"], "B",
     "She says this to apprentices, many of them girls, after customers once laughed at her: the work depends "
     "on skill, not on who does it.", MECHANIC),
    ("structure", "waec", 2012, "Choose the option that best completes the sentence. He was accused ____ "
     "stealing a goat.",
     ["for", "with", "of", "on"], "C",
     "The verb \"accuse\" is followed by \"of\": to accuse someone of something."),
    ("structure", "waec", 2014, "Choose the grammatically correct sentence.",
     ["She don't like rice.", "She doesn't like rice.", "She not like rice.", "She doesn't likes rice."], "B",
     "With a third-person singular subject the auxiliary is \"doesn't\", and the main verb after it stays in "
     "the base form: \"like\"."),
    ("lexis", "waec", 2016, "Choose the option opposite in meaning to the underlined word. The soldiers were "
     "<u>reluctant</u> to leave the camp.",
     ["unwilling", "afraid", "tired", "eager"], "D",
     "Reluctant means unwilling; the opposite is eager."),
    ("structure", "waec", 2018, "Choose the option that best completes the sentence. The profit was shared ____ "
     "the thirty workers.",
     ["between", "among", "with", "along"], "B",
     "\"Among\" is used when something is divided within a group of many, here thirty workers."),
    ("structure", "waec", 2020, "Which of the following words is a noun?",
     ["happy", "happily", "happiness", "happier"], "C",
     "The suffix -ness forms nouns: happiness. Happy and happier are adjectives; happily is an adverb."),
    ("structure", "waec", 2022, "Choose the option that best completes the sentence. Hardly had he sat down ____ "
     "the telephone rang.",
     ["than", "when", "then", "as"], "B",
     "\"Hardly\" is followed by \"when\" (\"No sooner\" is the expression that takes \"than\")."),
    ("concord", "waec", 2024, "Choose the option that best completes the sentence. The book on the shelves ____ "
     "mine.",
     ["are", "is", "were", "have been"], "B",
     "The subject is \"the book\", which is singular; \"on the shelves\" only describes it."),
    # NECO
    ("lexis", "neco", 2005, "Choose the option nearest in meaning to the underlined word. The child was very "
     "<u>inquisitive</u>.",
     ["curious", "quiet", "clever", "stubborn"], "A",
     "An inquisitive person is eager to find things out; curious."),
    ("structure", "neco", 2007, "Choose the option that best completes the sentence. Tola is taller ____ her "
     "brother.",
     ["then", "than", "from", "to"], "B",
     "Comparisons with the -er form of an adjective use \"than\". \"Then\" refers to time."),
    ("lexis", "neco", 2009, "Choose the option opposite in meaning to the underlined word. The new classroom is "
     "<u>spacious</u>.",
     ["large", "bright", "cramped", "clean"], "C",
     "A spacious room has plenty of space; a cramped room has too little."),
    ("lexis", "neco", 2011, "Choose the option that best explains the idiom. Before the examination, Emeka "
     "<u>burnt the midnight oil</u>.",
     ["studied late into the night", "started a fire", "wasted his money", "slept early"], "A",
     "To burn the midnight oil is to work or study late into the night."),
    ("concord", "neco", 2013, "Choose the option that best completes the sentence. Neither of the answers ____ "
     "correct.",
     ["are", "is", "were", "be"], "B",
     "\"Neither\" used as a pronoun is singular in formal English, so it takes \"is\"."),
    ("oral", "neco", 2015, "Choose the word that has the same vowel sound as the underlined letter in "
     "c<u>a</u>t.",
     ["cart", "plait", "cut", "kite"], "B",
     "Cat has the short vowel /æ/. Plait is pronounced /plæt/, with the same vowel, in spite of its spelling."),
    ("structure", "neco", 2017, "Choose the option that best completes the sentence. The students were asked to "
     "hand ____ their answer scripts.",
     ["up", "in", "on", "off"], "B",
     "To hand in work is to give it to the person who collects it, such as a teacher or an invigilator."),
    ("structure", "neco", 2019, "Which of the following is a complex sentence?",
     ["I came and I saw.", "Although it rained, we played.", "Run!", "She sings well."], "B",
     "A complex sentence has a main clause and at least one subordinate clause. \"Although it rained\" is a "
     "subordinate clause attached to the main clause \"we played\"."),
    ("lexis", "neco", 2021, "Choose the option nearest in meaning to the underlined word. His <u>frugal</u> "
     "habits helped him to save money.",
     ["wasteful", "careless", "generous", "thrifty"], "D",
     "A frugal person spends little and avoids waste, that is thrifty. Wasteful is the opposite."),
    ("structure", "neco", 2023, "What is the plural of \"criterion\"?",
     ["criterions", "criterias", "criteria", "criterion"], "C",
     "Criterion comes from Greek and keeps its Greek plural, criteria."),
    # Post-UTME
    ("structure", "post_utme", 2016, "Choose the correctly punctuated sentence.",
     ["Its time for the dog to eat it's food.", "It's time for the dog to eat its food.",
      "Its' time for the dog to eat its food.", "It's time for the dog to eat it's food."], "B",
     "\"It's\" is short for \"it is\"; \"its\" (no apostrophe) shows possession."),
    ("lexis", "post_utme", 2018, "Choose the option nearest in meaning to the underlined word. The evidence "
     "against the suspect was <u>irrefutable</u>.",
     ["undeniable", "weak", "hidden", "doubtful"], "A",
     "Irrefutable evidence cannot be proved wrong; it is undeniable."),
    ("structure", "post_utme", 2020, "Choose the option that best completes the sentence. The plane took ____ "
     "at noon.",
     ["up", "in", "off", "over"], "C",
     "For an aircraft, \"to take off\" means to leave the ground at the start of a flight."),
    ("lexis", "post_utme", 2022, "Choose the option opposite in meaning to the underlined word. He found a "
     "<u>temporary</u> job in the city.",
     ["short", "permanent", "part-time", "new"], "B",
     "A temporary job lasts only for a limited time; the opposite is a permanent job."),
]

THEORY = [
    ("writing", "waec", 2015,
     "You spent your last holiday with a relative in another town. Write a letter to your friend describing "
     "your experience. Your letter should be about 450 words long.",
     "An informal letter: the writer's address and the date at the top right, a friendly salutation "
     "(Dear Tunde,), an opening paragraph that greets the friend and states the purpose, body paragraphs "
     "that describe the journey, the town, the relative's family and one or two memorable events, and a "
     "closing paragraph, followed by a friendly subscription (Yours sincerely or Your friend) and the "
     "writer's first name. Marks go to content, organisation, expression and mechanical accuracy."),
    ("writing", "neco", 2018,
     "Write an article suitable for publication in your school magazine on the topic: The dangers of "
     "examination malpractice.",
     "An article has a title and the writer's name (and class) at the top or the end. A good answer defines "
     "examination malpractice, gives examples (copying, impersonation, leaked papers), explains its dangers "
     "(unqualified graduates, cancelled results, expulsion, loss of trust in certificates) and suggests "
     "remedies such as regular study, strict supervision and counselling. The tone is persuasive and "
     "addressed to fellow students."),
]
