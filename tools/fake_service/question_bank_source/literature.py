# Literature in English questions of the demo bank, written for this project, with the poem and the
# prose extract they refer to (both written for this bank).
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation[, extra]),
# where extra {"ref": key} names a passage of PASSAGES and {"novel": id} the demo novel it is set on.
# A theory row: (topic, exam body, year, question HTML, marking guide[, extra]).

SUBJECT = {
    "id": 7,
    "title": "Literature in English",
    "short": "Lit",
    "slug": "literature-in-english",
    "description": "Prose, drama and poetry: literary terms, appreciation and unseen passages.",
    "jamb_syllabus": "<p>General literary principles; literary appreciation of unseen prose and poetry; "
                     "prescribed African and non-African texts.</p>",
    "waec_syllabus": "<p>Prose, drama and poetry; literary terms and devices; unseen prose and poetry; "
                     "prescribed texts.</p>",
}

TOPICS = [
    ("terms", "Literary Terms", None,
     "<p>Know the common terms: plot, setting, theme, narrator, protagonist, foil, climax and denouement, "
     "and the kinds of irony. In an answer, name the term and show it at work in the text.</p>"),
    ("figures", "Figures of Speech", "terms",
     "<p>A simile compares with <i>like</i> or <i>as</i>; a metaphor says one thing is another; "
     "personification gives human qualities to things; hyperbole exaggerates; onomatopoeia imitates sounds; "
     "an oxymoron joins opposites.</p>"),
    ("poetry", "Poetry", None,
     "<p>Forms (sonnet, ode, elegy, ballad, epic), metre (iambic pentameter, blank verse) and rhyme scheme, "
     "marked with letters: abab means the first and third lines rhyme, and the second and fourth.</p>"),
    ("drama", "Drama", None,
     "<p>Tragedy ends in the downfall of its hero, often through a tragic flaw (hamartia); comedy ends "
     "happily. A soliloquy is spoken alone on stage; an aside is heard by the audience but not by the other "
     "characters.</p>"),
    ("prose", "Prose and the Novel", None,
     "<p>Point of view (first or third person), characterisation, setting and plot. An epistolary novel is "
     "told in letters; a biography is the story of a life written by someone else.</p>"),
    ("unseen", "Unseen Prose and Poetry", None,
     "<p>Read the extract twice. Ask what it says, how it says it (diction, imagery, sound) and what mood "
     "it creates, and quote briefly to support every point.</p>"),
]

PASSAGES = {
    "harmattan": """
<p><b>Harmattan Morning</b></p>
<p>The harmattan walks in on dusty feet,<br>
It coughs along the lanes at break of day;<br>
The mango trees stand shivering in the street,<br>
And all the colours of the town turn grey.</p>
<p>My grandmother wraps her shawl around the dawn,<br>
She says the wind is old and knows her name;<br>
Like her, it wanders where the light has gone,<br>
And, like her, it will not leave the same.</p>
""",
    "drought": """
<p>When the rains failed for the third year, Baba Oje stopped going to the farm. He sat every morning under
the dying kola tree in front of his hut, counting the clouds that refused to gather. His sons whispered that
he had grown lazy; his wife said nothing, but she set his food before him a little later each day. Only Tolu,
the youngest, sat beside him. "The sky is deciding," the old man told her once. "A farmer who cannot wait is
only a man with a hoe." Tolu did not understand, but she kept the words, the way one keeps a seed in a dry
season.</p>
""",
}

POEM = {"ref": "harmattan"}
# The JAMB questions on the poem are set on the demo novel that opens with it, "The Harmattan Road"
# (novel 1 of the demo service's novels).
NOVEL_POEM = {"ref": "harmattan", "novel": 1}
DROUGHT = {"ref": "drought"}

QUESTIONS = [
    # JAMB 2000: the poem and general terms
    ("unseen", "jamb", 2000, "\"The harmattan walks in on dusty feet\" is an example of",
     ["simile", "personification", "hyperbole", "onomatopoeia"], "B",
     "The wind is given a human action, walking on feet; giving human qualities to a thing is "
     "personification.", NOVEL_POEM),
    ("unseen", "jamb", 2000, "What is the rhyme scheme of the first stanza of the poem?",
     ["aabb", "abab", "abba", "abcd"], "B",
     "Feet rhymes with street (lines 1 and 3) and day with grey (lines 2 and 4): abab.", NOVEL_POEM),
    ("unseen", "jamb", 2000, "\"Like her, it wanders where the light has gone\" contains",
     ["a metaphor", "an oxymoron", "a simile", "a pun"], "C",
     "The wind is compared with the grandmother using \"like\", which makes it a simile.", NOVEL_POEM),
    ("unseen", "jamb", 2000, "The dominant mood of the poem is",
     ["angry", "reflective", "comic", "triumphant"], "B",
     "The grey morning, the grandmother's shawl and her thoughts about the old wind create a quiet, "
     "thoughtful mood.", NOVEL_POEM),
    ("drama", "jamb", 2000, "A play that ends with the downfall of its hero is a",
     ["tragedy", "comedy", "farce", "melodrama"], "A",
     "A tragedy traces the fall of its hero, often brought about by a flaw in his or her character."),
    # JAMB 2001
    ("prose", "jamb", 2001, "A story in which characters and events stand for abstract ideas or moral "
     "qualities is",
     ["a satire", "a fable", "an allegory", "a legend"], "C",
     "In an allegory the whole story carries a second meaning: characters stand for ideas such as greed or "
     "faith. A fable is a short tale, usually with animals, that teaches a moral."),
    ("figures", "jamb", 2001, "The repetition of the same consonant sound at the beginning of neighbouring "
     "words is called",
     ["assonance", "alliteration", "rhyme", "onomatopoeia"], "B",
     "Alliteration repeats initial consonant sounds, as in \"dusty dawn\". Assonance repeats vowel sounds."),
    ("poetry", "jamb", 2001, "A poem of fourteen lines is called",
     ["an ode", "an elegy", "a sonnet", "a ballad"], "C",
     "A sonnet has fourteen lines, usually in iambic pentameter with a fixed rhyme scheme."),
    ("prose", "jamb", 2001, "The person who tells the story in a novel is the",
     ["narrator", "author", "protagonist", "reader"], "A",
     "The narrator is the voice telling the story; it need not be the author, who created the whole work."),
    # JAMB 2002
    ("drama", "jamb", 2002, "A speech in which a character alone on stage speaks his or her thoughts aloud is",
     ["an aside", "a dialogue", "a soliloquy", "a prologue"], "C",
     "A soliloquy is spoken by a character alone on stage. An aside is a short remark to the audience while "
     "other characters are present."),
    ("figures", "jamb", 2002, "\"Her words were daggers to my heart\" is an example of",
     ["metaphor", "simile", "litotes", "euphemism"], "A",
     "The words are said to be daggers, without \"like\" or \"as\": a direct comparison is a metaphor."),
    ("poetry", "jamb", 2002, "A poem that mourns the dead is",
     ["an ode", "an elegy", "a lyric", "an epic"], "B",
     "An elegy is a poem of mourning or lament, usually for someone who has died."),
    ("terms", "jamb", 2002, "Dramatic irony occurs when",
     ["a character says the opposite of what he means", "the audience knows something that a character does "
      "not know", "the play ends happily", "two characters argue"], "B",
     "In dramatic irony the audience understands the true situation while the character speaks or acts in "
     "ignorance of it. Saying the opposite of what one means is verbal irony."),
    # JAMB, later years
    ("prose", "jamb", 2005, "Who wrote the novel Things Fall Apart?",
     ["Wole Soyinka", "Chinua Achebe", "Ngugi wa Thiong'o", "Cyprian Ekwensi"], "B",
     "Chinua Achebe's Things Fall Apart (1958), set among the Igbo at the arrival of colonial rule, is one of "
     "the best known African novels."),
    ("terms", "jamb", 2007, "The arrangement of events in a story is its",
     ["plot", "theme", "setting", "style"], "A",
     "The plot is the sequence of events and how they are connected. The theme is the central idea."),
    ("figures", "jamb", 2009, "\"I have told you a million times\" is an example of",
     ["litotes", "irony", "hyperbole", "synecdoche"], "C",
     "The speaker exaggerates for effect; exaggeration is hyperbole."),
    ("poetry", "jamb", 2011, "A long narrative poem about the deeds of a great hero is",
     ["a lyric", "a sonnet", "an ode", "an epic"], "D",
     "An epic tells, in a grand style, the adventures of a hero who is important to a people."),
    ("terms", "jamb", 2013, "The time and place in which the events of a story happen are its",
     ["plot", "setting", "mood", "climax"], "B",
     "Setting is where and when the action takes place."),
    ("drama", "jamb", 2015, "The main aim of a comedy is to",
     ["amuse the audience and end happily", "show the downfall of a hero", "teach history",
      "mourn the dead"], "A",
     "A comedy entertains, often through humour and confusion, and ends happily."),
    ("poetry", "jamb", 2017, "A line of verse with five iambic feet is in",
     ["iambic tetrameter", "iambic pentameter", "trochaic hexameter", "dactylic trimeter"], "B",
     "Penta- means five. An iamb is an unstressed syllable followed by a stressed one."),
    ("terms", "jamb", 2019, "A work that imitates a serious work in a humorous way is",
     ["an elegy", "a tragedy", "a parody", "an epic"], "C",
     "A parody copies the style of a serious work for comic effect."),
    ("terms", "jamb", 2021, "The main character of a play or novel is the",
     ["antagonist", "protagonist", "foil", "chorus"], "B",
     "The protagonist is the central character; the antagonist opposes the protagonist."),
    ("prose", "jamb", 2023, "In which year was Wole Soyinka awarded the Nobel Prize in Literature?",
     ["1976", "1986", "1996", "2006"], "B",
     "Wole Soyinka received the Nobel Prize in Literature in 1986, the first Nigerian to be awarded a Nobel "
     "Prize."),
    # WAEC: the prose extract and terms
    ("unseen", "waec", 2004, "According to the extract, Baba Oje stopped going to the farm because",
     ["he was ill", "the rains had failed", "his sons had taken over the farm", "he had sold the land"], "B",
     "The extract begins: \"When the rains failed for the third year, Baba Oje stopped going to the farm.\"",
     DROUGHT),
    ("unseen", "waec", 2004, "\"The way one keeps a seed in a dry season\" is",
     ["a simile", "a metaphor", "an apostrophe", "a paradox"], "A",
     "Tolu's keeping the words is compared with keeping a seed, using \"the way\" as a comparison: it is a "
     "simile. Like a seed, the words may grow later.", DROUGHT),
    ("unseen", "waec", 2004, "Baba Oje's wife's attitude to him is best described as",
     ["open anger", "quiet disapproval", "great joy", "fear"], "B",
     "She says nothing but serves his food a little later each day, showing her displeasure silently.",
     DROUGHT),
    ("prose", "waec", 2008, "A story told by a narrator who refers to himself or herself as \"I\" is told from",
     ["the first-person point of view", "the third-person point of view", "the omniscient point of view",
      "the second-person point of view"], "A",
     "A first-person narrator is a character in the story and says \"I\"."),
    ("terms", "waec", 2010, "A character whose qualities contrast with those of another character, and so "
     "highlight them, is",
     ["a narrator", "an antagonist", "a foil", "a chorus"], "C",
     "A foil sets off another character by contrast, for example a patient friend beside a rash hero."),
    ("terms", "waec", 2012, "The emotional atmosphere that a literary work creates in the reader is its",
     ["theme", "plot", "mood", "setting"], "C",
     "Mood is the feeling the work creates, such as gloom or joy. Tone is the writer's attitude."),
    ("terms", "waec", 2014, "The central idea that a literary work explores is its",
     ["theme", "style", "diction", "rhyme"], "A",
     "The theme is the main idea or message, such as the cost of pride or the value of patience."),
    ("terms", "waec", 2016, "Hints given early in a story about what will happen later are called",
     ["flashback", "foreshadowing", "suspense", "denouement"], "B",
     "Foreshadowing prepares the reader for later events. A flashback goes back to earlier events."),
    ("poetry", "waec", 2018, "Two successive lines of verse that rhyme form",
     ["a quatrain", "a couplet", "a tercet", "a sestet"], "B",
     "A couplet is a pair of rhyming lines. A quatrain has four lines, a tercet three and a sestet six."),
    ("figures", "waec", 2020, "Words such as \"buzz\", \"hiss\" and \"splash\" are examples of",
     ["alliteration", "assonance", "metonymy", "onomatopoeia"], "D",
     "Onomatopoeic words sound like what they describe."),
    ("poetry", "waec", 2022, "Blank verse is",
     ["rhymed verse of any length", "unrhymed iambic pentameter", "verse with no regular metre",
      "a poem without a title"], "B",
     "Blank verse has the regular metre of iambic pentameter but no rhyme. Verse with no regular metre is free "
     "verse."),
    # NECO
    ("drama", "neco", 2005, "A performance in which a story is told through gestures and movements without "
     "words is",
     ["a masque", "an interlude", "a mime", "an opera"], "C",
     "Mime uses gesture, movement and facial expression instead of speech."),
    ("terms", "neco", 2007, "The writer's attitude to his or her subject or audience is the",
     ["tone", "plot", "setting", "theme"], "A",
     "Tone may be serious, mocking, sad or affectionate; it is shown through the writer's choice of words."),
    ("figures", "neco", 2009, "A short, witty saying that expresses a general truth is",
     ["an anecdote", "an aphorism", "an allegory", "an apostrophe"], "B",
     "An aphorism is a brief, memorable statement of a truth, for example \"Haste makes waste\"."),
    ("figures", "neco", 2011, "Speaking directly to an absent person, or to a thing or idea, as if it were "
     "present is",
     ["hyperbole", "irony", "synecdoche", "apostrophe"], "D",
     "In apostrophe the speaker addresses someone absent or something not human, as in \"O Death, where is "
     "your sting?\"."),
    ("drama", "neco", 2013, "The point in a play at which the conflict reaches its highest intensity is the",
     ["exposition", "denouement", "climax", "prologue"], "C",
     "The climax is the turning point of highest tension; the denouement follows it and settles the story."),
    ("prose", "neco", 2015, "A novel written in the form of letters is",
     ["a picaresque novel", "an epistolary novel", "a historical novel", "a gothic novel"], "B",
     "Epistolary comes from epistle, a letter: the story is told through letters between characters."),
    ("figures", "neco", 2017, "An expression that puts two opposite words together, such as \"bitter sweet\", "
     "is",
     ["an oxymoron", "a euphemism", "a pun", "a simile"], "A",
     "An oxymoron joins contradictory terms for effect, such as \"deafening silence\"."),
    ("poetry", "neco", 2019, "A stanza of four lines is called",
     ["a couplet", "a sestet", "a quatrain", "an octave"], "C",
     "A quatrain has four lines; both stanzas of \"Harmattan Morning\" are quatrains."),
    ("prose", "neco", 2021, "An account of a person's life written by another person is",
     ["an autobiography", "a biography", "a memoir", "a diary"], "B",
     "A biography is written by someone else; an autobiography is written by the subject."),
    ("drama", "neco", 2023, "In drama, a short remark that the audience hears but the other characters on stage "
     "are not meant to hear is",
     ["an aside", "a soliloquy", "an epilogue", "a monologue"], "A",
     "An aside lets a character share a private thought with the audience while others are on stage."),
    # Post-UTME
    ("drama", "post_utme", 2016, "In tragedy, catharsis is",
     ["the hero's tragic flaw", "the release of the audience's feelings of pity and fear", "the final scene",
      "the chorus's last speech"], "B",
     "Aristotle used catharsis for the purging or release of pity and fear that the audience feels when "
     "watching a tragedy."),
    ("poetry", "post_utme", 2017, "Which of the following is a feature of the ballad?",
     ["it always has fourteen lines", "it tells a story in simple stanzas, often with a refrain",
      "it has no rhythm", "it is written only in prose"], "B",
     "A ballad is a narrative poem, often from the oral tradition, with short stanzas and a refrain."),
    ("figures", "post_utme", 2018, "Saying \"he passed away\" instead of \"he died\" is an example of",
     ["euphemism", "hyperbole", "oxymoron", "paradox"], "A",
     "A euphemism is a mild or indirect expression in place of one that may seem harsh."),
    ("drama", "post_utme", 2019, "The tragic flaw of a hero is called",
     ["catharsis", "hamartia", "mimesis", "denouement"], "B",
     "Hamartia is the error or weakness of character that leads to the hero's downfall."),
    ("terms", "post_utme", 2020, "The final part of a plot, in which the conflicts are settled, is the",
     ["exposition", "rising action", "denouement", "climax"], "C",
     "The denouement (resolution) comes after the climax and ties up the story."),
    ("figures", "post_utme", 2022, "In \"All hands on deck!\", the word \"hands\" stands for sailors. This is",
     ["metonymy", "synecdoche", "litotes", "irony"], "B",
     "In synecdoche a part stands for the whole, here hands for the sailors."),
]

THEORY = [
    ("unseen", "waec", 2015,
     "Read the poem \"Harmattan Morning\" carefully and discuss the poet's use of personification and "
     "imagery.",
     "A good answer shows that the harmattan is personified throughout: it walks, coughs and knows the "
     "grandmother's name, and the mango trees shiver. Images of dust, grey colours and the shawl wrapped "
     "around the dawn create a cold, dim morning. The last stanza links the old wind with the grandmother: "
     "both are old and wandering, and the poem quietly suggests change and age. Each point should be "
     "supported by a short quotation.", POEM),
    ("unseen", "neco", 2018,
     "With close reference to the extract about Baba Oje, discuss the theme of patience.",
     "A good answer shows that Baba Oje waits for the rain rather than working in vain (\"The sky is "
     "deciding\"), while his sons see only laziness and his wife shows quiet displeasure. His saying \"A "
     "farmer who cannot wait is only a man with a hoe\" presents patience as part of a farmer's wisdom. Tolu "
     "keeps his words \"the way one keeps a seed in a dry season\", suggesting that their meaning will grow "
     "later: patience is passed from the old to the young.", DROUGHT),
]
