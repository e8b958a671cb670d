# Government questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 11,
    "title": "Government",
    "short": "Govt",
    "slug": "government",
    "description": "Basic concepts of government, constitutions, political institutions, Nigeria's "
                   "constitutional development and international organisations.",
    "jamb_syllabus": None,
    "waec_syllabus": "<p>Basic concepts; types and forms of government; organs of government; "
                     "citizenship; political parties and pressure groups; Nigerian government and "
                     "politics; international relations.</p>",
}

TOPICS = [
    ("concepts", "Basic Concepts of Government", None,
     "<p>Sovereignty is the supreme power of a state to make and enforce laws. Legitimacy is the people's "
     "acceptance of that authority. The rule of law holds that everyone is equal before the law.</p>"),
    ("organs", "Organs of Government", None,
     "<p>The legislature makes laws, the executive carries them out and the judiciary interprets them. "
     "Separation of powers keeps these functions apart; checks and balances let each limit the others.</p>"),
    ("constitutions", "Constitutions and Systems of Government", None,
     "<p>A rigid constitution needs a special procedure to amend it; a flexible one is amended like an "
     "ordinary law. In a federation, power is shared between the centre and the component units; in a "
     "unitary state, it is concentrated at the centre.</p>"),
    ("nigeria", "Constitutional Development in Nigeria", "constitutions",
     "<p>1914: amalgamation of the Northern and Southern Protectorates. 1922: the Clifford Constitution "
     "brought the elective principle. 1954: the Lyttleton Constitution made Nigeria a federation. 1960: "
     "independence. 1963: republic. 1979: the presidential system.</p>"),
    ("elections", "Elections, Parties and Pressure Groups", None,
     "<p>Universal adult suffrage gives every qualified adult the vote. Political parties seek to control "
     "government; pressure groups seek to influence its policies without taking power.</p>"),
    ("international", "International Organisations", None,
     "<p>The United Nations (1945) has its headquarters in New York. The OAU (1963) was replaced by the "
     "African Union in 2002. ECOWAS was founded in 1975.</p>"),
]

QUESTIONS = [
    # JAMB 2000
    ("concepts", "jamb", 2000, "Sovereignty means",
     ["the supreme power of a state to make and enforce laws", "the right of citizens to vote",
      "the power of the courts to try cases", "the authority of traditional rulers"], "A",
     "Sovereignty is the supreme and final legal authority within a state, with no higher power over it."),
    ("organs", "jamb", 2000, "The doctrine of separation of powers is most associated with",
     ["John Locke", "Baron de Montesquieu", "Karl Marx", "Jean-Jacques Rousseau"], "B",
     "Montesquieu set out the separation of legislative, executive and judicial powers in The Spirit of the "
     "Laws (1748)."),
    ("constitutions", "jamb", 2000, "A system in which governmental powers are shared between a central "
     "government and component units is",
     ["unitary", "confederal", "federal", "monarchical"], "C",
     "In a federal system the constitution divides powers between the centre and the states. In a "
     "confederation the component units are stronger than the centre."),
    ("organs", "jamb", 2000, "Which organ of government interprets the laws?",
     ["the legislature", "the executive", "the judiciary", "the civil service"], "C",
     "The courts (the judiciary) interpret the law and settle disputes under it."),
    # JAMB 2001
    ("elections", "jamb", 2001, "Universal adult suffrage means",
     ["the right of all qualified adults to vote", "the right of men only to vote",
      "voting by property owners only", "compulsory voting"], "A",
     "It grants the vote to every adult who meets basic conditions such as age and citizenship, without "
     "regard to sex, wealth or education."),
    ("concepts", "jamb", 2001, "The concept of the rule of law was popularised by",
     ["A. V. Dicey", "Montesquieu", "Thomas Hobbes", "John Austin"], "A",
     "A. V. Dicey set out its principles: the supremacy of the law, equality before the law and the "
     "protection of rights by the courts."),
    ("nigeria", "jamb", 2001, "Nigeria became independent on",
     ["1 October 1963", "1 October 1960", "29 May 1999", "1 January 1914"], "B",
     "Nigeria gained independence from Britain on 1 October 1960 and became a republic in 1963."),
    ("constitutions", "jamb", 2001, "A constitution that requires a special procedure to amend it is",
     ["flexible", "rigid", "unwritten", "unitary"], "B",
     "A rigid constitution cannot be changed like an ordinary law; it needs, for example, a large majority in "
     "the legislature or the approval of the states."),
    # JAMB 2002
    ("nigeria", "jamb", 2002, "The Northern and Southern Protectorates of Nigeria were amalgamated in",
     ["1900", "1922", "1946", "1914"], "D",
     "Lord Lugard amalgamated the two protectorates in 1914."),
    ("nigeria", "jamb", 2002, "The elective principle was first introduced into Nigeria by the",
     ["Richards Constitution of 1946", "Clifford Constitution of 1922", "Macpherson Constitution of 1951",
      "Lyttleton Constitution of 1954"], "B",
     "The Clifford Constitution of 1922 allowed Lagos and Calabar to elect members to the Legislative "
     "Council."),
    ("organs", "jamb", 2002, "A bicameral legislature is one that has",
     ["one chamber", "two chambers", "three chambers", "no elected members"], "B",
     "Bi- means two. Nigeria's National Assembly, with the Senate and the House of Representatives, is "
     "bicameral."),
    ("elections", "jamb", 2002, "Pressure groups seek mainly to",
     ["win elections and form the government", "influence government policy", "conduct elections",
      "interpret the constitution"], "B",
     "Unlike political parties, pressure groups do not seek to take over government; they try to influence "
     "its decisions in favour of their members or causes."),
    # JAMB, later years
    ("nigeria", "jamb", 2004, "The Lyttleton Constitution of 1954 is important because it",
     ["introduced the elective principle", "made Nigeria a federation", "made Nigeria a republic",
      "created the Senate"], "B",
     "The 1954 Lyttleton Constitution set up a federal structure, sharing powers between the centre and the "
     "regions."),
    ("elections", "jamb", 2006, "Which body conducts federal elections in Nigeria?",
     ["the Independent National Electoral Commission", "the National Assembly", "the Supreme Court",
      "the Nigeria Police Force"], "A",
     "The Independent National Electoral Commission (INEC) organises federal elections in Nigeria."),
    ("constitutions", "jamb", 2008, "In a parliamentary system of government, the head of government is the",
     ["president", "ceremonial head of state", "prime minister", "speaker"], "C",
     "The prime minister leads the government and is answerable to parliament; the head of state is usually "
     "ceremonial."),
    ("elections", "jamb", 2010, "Franchise means",
     ["the right to form a party", "the right to vote", "the right to stand trial", "freedom of movement"], "B",
     "Franchise (or suffrage) is the right to vote in elections."),
    ("nigeria", "jamb", 2012, "Nigeria adopted the presidential system of government in",
     ["1960", "1963", "1979", "1999"], "C",
     "The 1979 Constitution replaced the parliamentary system with an executive presidency."),
    ("concepts", "jamb", 2014, "Which of these is a way of acquiring citizenship?",
     ["paying tax", "naturalisation", "voting", "holding a visa"], "B",
     "Citizenship may be acquired by birth, by registration or by naturalisation."),
    ("international", "jamb", 2016, "The Economic Community of West African States (ECOWAS) was established in",
     ["1963", "1975", "1980", "1999"], "B",
     "ECOWAS was founded in 1975 by the Treaty of Lagos to promote economic cooperation in West Africa."),
    ("concepts", "jamb", 2018, "Government by the wealthy is called",
     ["aristocracy", "plutocracy", "gerontocracy", "theocracy"], "B",
     "Plutocracy is rule by the rich. Gerontocracy is rule by the elderly and theocracy rule by religious "
     "leaders."),
    ("organs", "jamb", 2020, "Delegated legislation refers to",
     ["laws made by bodies other than the legislature under powers given to them by the legislature",
      "laws passed by both houses of the legislature", "laws made by the courts",
      "laws made by the United Nations"], "A",
     "The legislature may empower ministers, local councils or agencies to make detailed rules such as "
     "bye-laws and regulations."),
    ("nigeria", "jamb", 2022, "How many members does the Nigerian Senate have?",
     ["36", "109", "360", "469"], "B",
     "Three senators for each of the 36 states and one for the Federal Capital Territory: 109. The House of "
     "Representatives has 360 members."),
    # WAEC
    ("organs", "waec", 2003, "Checks and balances means that",
     ["each organ of government can limit the powers of the others", "the budget must balance",
      "the police check the army", "elections are held every year"], "A",
     "For example, the legislature can reject a bill, the executive can veto one and the courts can declare "
     "a law unconstitutional."),
    ("organs", "waec", 2005, "The main function of the legislature is to",
     ["make laws", "enforce laws", "interpret laws", "conduct elections"], "A",
     "The legislature makes laws; the executive enforces them and the judiciary interprets them."),
    ("elections", "waec", 2007, "Under proportional representation,",
     ["the candidate with the most votes in each constituency wins", "only men may vote",
      "seats are shared among parties in proportion to their votes", "the president appoints the legislators"],
     "C",
     "Proportional representation gives each party a share of seats that matches its share of the votes."),
    ("concepts", "waec", 2009, "Which of these is a feature of democracy?",
     ["rule by decree", "periodic free and fair elections", "a single party allowed by law",
      "suspension of the constitution"], "B",
     "Regular free and fair elections let the people choose and change their rulers."),
    ("international", "waec", 2011, "The Organisation of African Unity (OAU) was founded in",
     ["1957", "1960", "1963", "1975"], "C",
     "The OAU was founded in Addis Ababa in 1963."),
    ("concepts", "waec", 2013, "Legitimacy in government means",
     ["the use of force by government", "the acceptance of the government's authority by the governed",
      "the length of a government's term", "the number of laws a government makes"], "B",
     "A legitimate government is accepted by the people as having the right to rule."),
    ("organs", "waec", 2015, "The civil service is",
     ["the elected members of the legislature", "the body of permanent officials who carry out government "
      "policies", "the armed forces", "the judiciary"], "B",
     "Civil servants are career officials who advise ministers and carry out policy; they stay in office when "
     "governments change."),
    ("constitutions", "waec", 2017, "In a unitary system of government,",
     ["power is concentrated in the central government", "power is shared equally by the states",
      "there is no constitution", "the component units are sovereign"], "A",
     "In a unitary state the central government holds supreme power and may create or abolish local "
     "authorities."),
    ("constitutions", "waec", 2019, "Which of the following is a source of a constitution?",
     ["conventions", "rumours", "opinion polls", "newspaper editorials"], "A",
     "Sources of a constitution include conventions, statutes, judicial decisions, historical documents and "
     "the writings of scholars."),
    ("international", "waec", 2021, "The headquarters of the United Nations is in",
     ["Geneva", "New York", "Paris", "London"], "B",
     "The UN's headquarters is in New York; some of its agencies are based in Geneva and elsewhere."),
    ("concepts", "waec", 2023, "Which of the following is a fundamental human right in Nigeria's constitution?",
     ["the right to free housing", "the right to a car", "freedom of expression", "the right to a job"], "C",
     "Chapter IV of the 1999 Constitution protects rights such as life, dignity, fair hearing, and freedom of "
     "expression."),
    # NECO
    ("elections", "neco", 2004, "A political party differs from a pressure group mainly because a party",
     ["seeks to win control of government", "has members", "holds meetings", "has a name"], "A",
     "Both have members and meetings, but only a political party contests elections to take over "
     "government."),
    ("organs", "neco", 2006, "The principle that judges should be free from interference by the other organs "
     "of government is",
     ["judicial review", "independence of the judiciary", "rule of law", "delegated legislation"], "B",
     "Judicial independence lets judges decide cases fairly, without fear or favour."),
    ("elections", "neco", 2008, "A referendum is",
     ["an election of a president", "a trial in a court", "a vote of the electorate on a specific issue",
      "a meeting of the cabinet"], "C",
     "In a referendum the voters themselves decide a particular question, such as a change to the "
     "constitution."),
    ("organs", "neco", 2010, "Public corporations are established mainly to",
     ["make the highest possible profit", "provide essential services", "replace the civil service",
      "conduct elections"], "B",
     "Public corporations provide essential services such as power and water, usually at reasonable "
     "prices, rather than for maximum profit."),
    ("constitutions", "neco", 2012, "Local government is best described as",
     ["government at the grassroots", "the highest level of government", "a branch of the judiciary",
      "a pressure group"], "A",
     "Local government is the level closest to the people, handling matters such as markets, primary health "
     "care and local roads."),
    ("nigeria", "neco", 2014, "Nigeria became a republic in",
     ["1960", "1963", "1966", "1979"], "B",
     "Nigeria became a republic on 1 October 1963, with a Nigerian president replacing the British monarch "
     "as head of state."),
    ("nigeria", "neco", 2016, "The seat of the Federal Government of Nigeria moved from Lagos to Abuja in",
     ["1976", "1987", "1991", "1999"], "C",
     "Abuja was chosen as the new capital in 1976, and the government formally moved there in December "
     "1991."),
    ("concepts", "neco", 2018, "The ancient Greek city-state of Athens practised",
     ["direct democracy", "representative democracy", "military rule", "federalism"], "A",
     "In direct democracy the citizens meet to make decisions themselves, as in ancient Athens."),
    ("nigeria", "neco", 2020, "The chief executive of a state in Nigeria is the",
     ["governor", "premier", "president", "senator"], "A",
     "Each of the 36 states is headed by an elected governor."),
    ("elections", "neco", 2022, "A bye-election is held to",
     ["elect a new president", "fill a seat left vacant by death, resignation or removal",
      "choose party leaders", "amend the constitution"], "B",
     "A bye-election fills a single vacancy between general elections."),
    # Post-UTME
    ("concepts", "post_utme", 2016, "Leviathan was written by",
     ["John Locke", "Thomas Hobbes", "Jean-Jacques Rousseau", "Niccolò Machiavelli"], "B",
     "Thomas Hobbes wrote Leviathan (1651), arguing that people give up their liberty to a sovereign in "
     "exchange for peace and security."),
    ("concepts", "post_utme", 2017, "Which of these is NOT a social contract theorist?",
     ["Thomas Hobbes", "John Locke", "Jean-Jacques Rousseau", "Karl Marx"], "D",
     "Hobbes, Locke and Rousseau explained the state as an agreement among people. Marx explained it in terms "
     "of class struggle."),
    ("elections", "post_utme", 2018, "Gerrymandering is",
     ["drawing constituency boundaries to give one party an advantage", "rigging votes at polling stations",
      "buying votes", "delaying election results"], "A",
     "Gerrymandering manipulates electoral boundaries so that one party wins more seats than its votes "
     "deserve."),
    ("nigeria", "post_utme", 2019, "How many members does the Nigerian House of Representatives have?",
     ["109", "360", "469", "774"], "B",
     "The House of Representatives has 360 members; together with the 109 senators, the National Assembly "
     "has 469 members."),
    ("nigeria", "post_utme", 2020, "How many local government areas are listed in the 1999 Constitution of "
     "Nigeria?",
     ["36", "360", "774", "109"], "C",
     "The 1999 Constitution lists 774 local government areas."),
    ("constitutions", "post_utme", 2021, "Which of these countries has an unwritten constitution?",
     ["the United States", "Nigeria", "the United Kingdom", "Ghana"], "C",
     "The British constitution is not contained in one document; it is drawn from statutes, conventions, "
     "court decisions and other sources."),
    ("international", "post_utme", 2023, "The African Union replaced the Organisation of African Unity in",
     ["1999", "2002", "2005", "1963"], "B",
     "The African Union was launched in 2002, succeeding the OAU, which had been founded in 1963."),
]

THEORY = [
    ("constitutions", "waec", 2016,
     "(a) What is a constitution? (b) State four features of a federal constitution.",
     "(a) A constitution is the body of fundamental rules and principles by which a state is governed; it "
     "sets out the organs of government, their powers and the rights of citizens. (b) Division of powers "
     "between the central and state governments; a written constitution; rigidity (a special amendment "
     "procedure); the supremacy of the constitution; a supreme court to settle disputes between levels of "
     "government; often a bicameral legislature."),
    ("concepts", "neco", 2019,
     "(a) Define the rule of law. (b) State three limitations to the rule of law.",
     "(a) The principle that the law is supreme, that everyone, ruler and ruled, is equal before it, and that "
     "rights are protected by the courts. (b) Immunity of some office holders from prosecution; state of "
     "emergency; delegated legislation; the cost of justice, which keeps the poor from the courts; "
     "diplomatic immunity; military rule."),
]
