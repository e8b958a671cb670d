# Chemistry questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 3,
    "title": "Chemistry",
    "short": "Chem",
    "slug": "chemistry",
    "description": "Atomic structure, bonding, the mole, acids and bases, and organic chemistry.",
    "jamb_syllabus": "<p>Separation of mixtures; atomic structure and bonding; stoichiometry; acids, bases "
                     "and salts; redox; rates and equilibrium; organic chemistry.</p>",
    "waec_syllabus": "<p>Structure of the atom; periodic table; chemical bonding; the mole concept; acids, "
                     "bases and salts; electrolysis; hydrocarbons and their derivatives.</p>",
}

TOPICS = [
    ("atoms", "Atomic Structure and the Periodic Table", None,
     "<p>The atomic number is the number of protons; the mass number is protons plus neutrons. Electrons "
     "fill shells of 2, 8, 8 for the first twenty elements. The group of an element is the number of its "
     "outer electrons and its period the number of its shells.</p>"),
    ("bonding", "Chemical Bonding", "atoms",
     "<p>Ionic (electrovalent) bonds form when electrons are transferred from a metal to a non-metal; "
     "covalent bonds form when non-metal atoms share pairs of electrons.</p>"),
    ("mole", "The Mole Concept", None,
     "<p>One mole contains 6.02 × 10<sup>23</sup> particles. Moles = mass ÷ molar mass; for solutions, "
     "moles = concentration × volume in dm<sup>3</sup>. One mole of any gas occupies 22.4 dm<sup>3</sup> at "
     "s.t.p.</p>"),
    ("acids", "Acids, Bases and Salts", None,
     "<p>Acids have a pH below 7, alkalis above 7 and neutral solutions exactly 7 at 25 °C. An acid and a "
     "base react to give a salt and water.</p>"),
    ("reactions", "Reactions, Rates and Equilibrium", None,
     "<p>A reaction speeds up with higher temperature, higher concentration, larger surface area or a "
     "catalyst. Le Chatelier's principle: a system at equilibrium shifts to oppose any change imposed on it.</p>"),
    ("organic", "Organic Chemistry", None,
     "<p>Alkanes (C<sub>n</sub>H<sub>2n+2</sub>) are saturated; alkenes (C<sub>n</sub>H<sub>2n</sub>) have a "
     "carbon-carbon double bond and decolourise bromine water. Alkanols contain the -OH group.</p>"),
    ("industry", "Industrial and Environmental Chemistry", None,
     "<p>The Haber process makes ammonia, the Contact process makes sulphuric acid, and iron is extracted in "
     "the blast furnace. Greenhouse gases such as carbon(IV) oxide and methane trap heat in the "
     "atmosphere.</p>"),
    ("redox", "Redox Reactions", None,
     r"<p>Oxidation is the loss of electrons and reduction their gain. In "
     r"\(Zn + Cu^{2+} \rightarrow Zn^{2+} + Cu\) zinc is oxidised and the copper ions are reduced; in "
     r"\(2H_{2} + O_{2} \rightarrow 2H_{2}O\) hydrogen is oxidised by oxygen.</p>"),
]

QUESTIONS = [
    # JAMB 2000
    ("atoms", "jamb", 2000, "The atomic number of an element is the number of",
     ["neutrons in its nucleus", "protons in its nucleus", "protons and neutrons in its nucleus",
      "electrons in its outermost shell"], "B",
     "The atomic number is the number of protons in the nucleus; it identifies the element. Protons plus "
     "neutrons give the mass number."),
    ("reactions", "jamb", 2000, "Which gas turns limewater milky?",
     ["oxygen", "hydrogen", "carbon(IV) oxide", "nitrogen"], "C",
     "Carbon(IV) oxide reacts with limewater (calcium hydroxide solution) to form insoluble calcium carbonate, "
     "which makes the solution milky."),
    ("acids", "jamb", 2000, "What is the pH of a neutral solution at 25 °C?",
     ["7", "0", "14", "1"], "A",
     "At 25 °C a neutral solution has pH 7; acids are below 7 and alkalis above 7."),
    ("reactions", "jamb", 2000, "Which method is used to obtain pure water from salt solution?",
     ["filtration", "decantation", "distillation", "sieving"], "C",
     "Distillation boils off the water and condenses the steam, leaving the dissolved salt behind. Filtration "
     "cannot remove a dissolved solid."),
    # JAMB 2001
    ("mole", "jamb", 2001, "Calculate the relative molecular mass of H<sub>2</sub>SO<sub>4</sub>. "
     "(H = 1, S = 32, O = 16)",
     ["98", "49", "96", "82"], "A",
     "2 × 1 + 32 + 4 × 16 = 2 + 32 + 64 = 98."),
    ("atoms", "jamb", 2001, "Which of the following is an alkali metal?",
     ["calcium", "sodium", "aluminium", "iron"], "B",
     "The alkali metals are in Group I: lithium, sodium, potassium and so on. Calcium is an alkaline earth "
     "metal (Group II)."),
    ("bonding", "jamb", 2001, "The bond between sodium and chlorine in sodium chloride is",
     ["covalent", "metallic", "dative", "ionic"], "D",
     "Sodium gives its single outer electron to chlorine, forming Na<sup>+</sup> and Cl<sup>-</sup> ions held "
     "together by ionic (electrovalent) bonds."),
    ("mole", "jamb", 2001, "How many moles are there in 11 g of carbon(IV) oxide? (C = 12, O = 16)",
     ["0.25 mol", "4 mol", "0.5 mol", "2.5 mol"], "A",
     "The molar mass of CO<sub>2</sub> is 12 + 32 = 44 g/mol, so 11 g is 11 ÷ 44 = 0.25 mol."),
    # JAMB 2002
    ("organic", "jamb", 2002, "Hydrocarbons with the general formula C<sub>n</sub>H<sub>2n+2</sub> are",
     ["alkenes", "alkynes", "alkanes", "arenes"], "C",
     "C<sub>n</sub>H<sub>2n+2</sub> is the general formula of the alkanes, for example methane, CH<sub>4</sub>. "
     "Alkenes are C<sub>n</sub>H<sub>2n</sub>."),
    ("reactions", "jamb", 2002, "What is the oxidation number of manganese in KMnO<sub>4</sub>?",
     ["+2", "+4", "+6", "+7"], "D",
     "K is +1 and each O is -2. The sum must be zero: +1 + x + 4(-2) = 0, so x = +7."),
    ("industry", "jamb", 2002, "Rusting of iron requires",
     ["oxygen only", "water only", "oxygen and water", "carbon(IV) oxide only"], "C",
     "Iron rusts only when both oxygen (from air) and water are present; salt speeds the process up."),
    ("mole", "jamb", 2002, "The number of particles in one mole of a substance is",
     [r"\(6.02 \times 10^{22}\)", r"\(6.02 \times 10^{23}\)", r"\(3.01 \times 10^{23}\)",
      r"\(1.66 \times 10^{-24}\)"], "B",
     r"One mole contains the Avogadro number of particles, \(6.02 \times 10^{23}\)."),
    # JAMB, later years
    ("atoms", "jamb", 2004, "What is the electronic configuration of an atom with 11 electrons?",
     ["2, 9", "2, 8, 1", "2, 7, 2", "8, 2, 1"], "B",
     "The first shell holds 2 electrons and the second 8; the eleventh electron goes into the third shell: "
     "2, 8, 1 (sodium)."),
    ("acids", "jamb", 2006, "Hard water forms scum with soap mainly because it contains dissolved",
     ["sodium ions", "calcium and magnesium ions", "chloride ions", "oxygen"], "B",
     "Calcium and magnesium ions react with soap to form an insoluble scum, so lather forms only after "
     "these ions have been used up."),
    ("reactions", "jamb", 2008, "Which statement about a catalyst is correct?",
     ["It increases the yield of products at equilibrium", "It lowers the activation energy of the reaction",
      "It is used up during the reaction", "It raises the activation energy of the reaction"], "B",
     "A catalyst provides a pathway with a lower activation energy, so the reaction is faster. It is not used "
     "up and does not change the position of equilibrium."),
    ("organic", "jamb", 2010, "The functional group of the alkanols is",
     ["-COOH", "-CHO", "-OH", "-NH<sub>2</sub>"], "C",
     "Alkanols (alcohols) such as ethanol contain the hydroxyl group, -OH. -COOH is the carboxylic acid group "
     "and -CHO the aldehyde group."),
    ("reactions", "jamb", 2012, "The gas law which states that the volume of a fixed mass of gas is inversely "
     "proportional to its pressure at constant temperature is",
     ["Boyle's law", "Charles' law", "Graham's law", "Gay-Lussac's law"], "A",
     "Boyle's law: PV = constant at constant temperature. Charles' law relates volume and temperature."),
    ("atoms", "jamb", 2014, "An element X has the electronic configuration 2, 8, 2. In which group of the "
     "periodic table is it?",
     ["Group I", "Group VI", "Group VIII", "Group II"], "D",
     "It has 2 electrons in its outermost shell, so it is in Group II (it is magnesium)."),
    ("organic", "jamb", 2016, "What are the products of the complete combustion of methane?",
     ["carbon(II) oxide and water", "carbon(IV) oxide and water", "carbon and hydrogen",
      "carbon(IV) oxide and hydrogen"], "B",
     "CH<sub>4</sub> + 2O<sub>2</sub> → CO<sub>2</sub> + 2H<sub>2</sub>O. Carbon(II) oxide forms when the "
     "oxygen supply is limited (incomplete combustion)."),
    ("acids", "jamb", 2018, "Which of these solutions has the lowest pH?",
     ["0.1 mol/dm³ sodium hydroxide", "pure water", "0.1 mol/dm³ hydrochloric acid",
      "0.1 mol/dm³ sodium chloride"], "C",
     "Hydrochloric acid is a strong acid and has a pH well below 7. Sodium chloride solution and pure water "
     "are neutral and sodium hydroxide is alkaline."),
    ("mole", "jamb", 2020, "What volume does 2 mol of a gas occupy at s.t.p.?",
     ["22.4 dm³", "44.8 dm³", "11.2 dm³", "2.0 dm³"], "B",
     "One mole of any gas occupies 22.4 dm³ at s.t.p., so 2 mol occupies 44.8 dm³."),
    ("reactions", "jamb", 2022, "Which of the following is a physical change?",
     ["burning of paper", "rusting of iron", "melting of ice", "souring of milk"], "C",
     "Melting changes only the state; no new substance forms and the change is easily reversed. The others "
     "produce new substances."),
    # WAEC
    ("atoms", "waec", 2003, "Which noble gas is used in advertising signs that glow red?",
     ["argon", "neon", "helium", "krypton"], "B",
     "Neon gives a bright red-orange glow when an electric discharge passes through it."),
    ("mole", "waec", 2005, "What mass of sodium hydroxide is needed to make 250 cm³ of a 0.1 mol/dm³ solution? "
     "(NaOH = 40)",
     ["1.0 g", "4.0 g", "10.0 g", "0.4 g"], "A",
     "Moles = 0.1 × 0.250 = 0.025 mol; mass = 0.025 × 40 = 1.0 g."),
    ("organic", "waec", 2007, "Ethene decolourises bromine water because it is",
     ["saturated", "unsaturated", "an alkane", "a polymer"], "B",
     "Ethene has a carbon-carbon double bond (it is unsaturated), so bromine adds across the double bond and "
     "its colour disappears."),
    ("reactions", "waec", 2009, "Which gas is given off at the cathode during the electrolysis of acidified "
     "water?",
     ["oxygen", "chlorine", "hydrogen", "ozone"], "C",
     "Hydrogen ions gain electrons at the cathode and form hydrogen gas; oxygen is given off at the anode."),
    ("mole", "waec", 2011, "A compound contains 40.0% carbon, 6.7% hydrogen and 53.3% oxygen by mass. What is "
     "its empirical formula? (C = 12, H = 1, O = 16)",
     ["CHO", "CH<sub>2</sub>O", "C<sub>2</sub>H<sub>4</sub>O", "CH<sub>3</sub>O"], "B",
     "Divide by the atomic masses: C 40.0 ÷ 12 = 3.33, H 6.7 ÷ 1 = 6.7, O 53.3 ÷ 16 = 3.33. The ratio is "
     "1 : 2 : 1, so the empirical formula is CH<sub>2</sub>O."),
    ("atoms", "waec", 2013, "Elements in the same period of the periodic table have the same",
     ["number of electron shells", "number of outer electrons", "atomic mass", "chemical properties"], "A",
     "Across a period the number of occupied shells is the same; elements in the same group have the same "
     "number of outer electrons and similar chemical properties."),
    ("acids", "waec", 2015, "Which of the following oxides is amphoteric?",
     ["sodium oxide", "aluminium oxide", "sulphur(VI) oxide", "calcium oxide"], "B",
     "Aluminium oxide reacts with both acids and alkalis. Sodium and calcium oxides are basic; sulphur(VI) "
     "oxide is acidic."),
    ("organic", "waec", 2017, "Vegetable oil is converted into margarine by",
     ["hydrolysis", "saponification", "polymerisation", "hydrogenation"], "D",
     "Hydrogen is added to the carbon-carbon double bonds of the oil, using a nickel catalyst, which turns the "
     "liquid oil into a soft solid."),
    ("industry", "waec", 2019, "Ammonia is manufactured industrially by the",
     ["Contact process", "Haber process", "Solvay process", "Ostwald process"], "B",
     "In the Haber process nitrogen and hydrogen combine over an iron catalyst. The Contact process makes "
     "sulphuric acid, the Solvay process sodium carbonate, and the Ostwald process nitric acid."),
    ("reactions", "waec", 2021, "Raising the temperature increases the rate of a reaction mainly because",
     ["the activation energy falls", "the concentration of the reactants rises",
      "more colliding particles have energy equal to or greater than the activation energy",
      "the products are removed faster"], "C",
     "At a higher temperature particles move faster, so a larger share of collisions have at least the "
     "activation energy and succeed."),
    ("organic", "waec", 2023, "Which of the following is a natural polymer?",
     ["polythene", "nylon", "starch", "PVC"], "C",
     "Starch is made by plants from glucose units. Polythene, nylon and PVC are synthetic polymers."),
    # NECO
    ("reactions", "neco", 2004, "Air is",
     ["an element", "a compound", "a mixture", "a pure substance"], "C",
     "The gases in air are not chemically combined, its composition can vary, and its parts can be separated "
     "by physical means such as fractional distillation."),
    ("atoms", "neco", 2006, "How many neutrons are there in an atom of sodium with mass number 23 and atomic "
     "number 11?",
     ["11", "12", "23", "34"], "B",
     "Neutrons = mass number - atomic number = 23 - 11 = 12."),
    ("acids", "neco", 2008, "Which ion gives a white precipitate with silver nitrate solution acidified with "
     "dilute nitric acid?",
     ["nitrate", "chloride", "sulphate", "sodium"], "B",
     "Chloride ions form white silver chloride, which is insoluble in dilute nitric acid. The acid prevents "
     "other ions such as carbonate from giving a precipitate."),
    ("reactions", "neco", 2010, "Zn + CuSO<sub>4</sub> → ZnSO<sub>4</sub> + Cu is an example of",
     ["a displacement reaction", "decomposition", "neutralisation", "a combination reaction"], "A",
     "Zinc is more reactive than copper and displaces it from its salt. It is also a redox reaction: zinc is "
     "oxidised and copper ions are reduced."),
    ("industry", "neco", 2012, "Which of the following is a greenhouse gas?",
     ["nitrogen", "argon", "methane", "oxygen"], "C",
     "Methane traps heat in the atmosphere, as carbon(IV) oxide and water vapour do. Nitrogen, oxygen and "
     "argon do not absorb infrared radiation significantly."),
    ("organic", "neco", 2014, "What is the IUPAC name of CH<sub>3</sub>CH<sub>2</sub>CH<sub>2</sub>OH?",
     ["propanal", "propan-1-ol", "propanoic acid", "propane"], "B",
     "It has a chain of three carbon atoms (prop-) with an -OH group on the first carbon, so it is "
     "propan-1-ol."),
    ("mole", "neco", 2016, "5.85 g of sodium chloride is dissolved in water to make 500 cm³ of solution. What is "
     "its concentration? (NaCl = 58.5)",
     ["0.1 mol/dm³", "0.05 mol/dm³", "11.7 mol/dm³", "0.2 mol/dm³"], "D",
     "Moles = 5.85 ÷ 58.5 = 0.1 mol in 0.5 dm³, so the concentration is 0.1 ÷ 0.5 = 0.2 mol/dm³."),
    ("reactions", "neco", 2018, "Which of these substances sublimes when heated?",
     ["sodium chloride", "iodine", "copper(II) sulphate", "sand"], "B",
     "Iodine changes directly from a solid into a purple vapour without melting."),
    ("industry", "neco", 2020, "Brass is an alloy of",
     ["copper and tin", "copper and zinc", "iron and carbon", "aluminium and copper"], "B",
     "Brass is copper and zinc. Copper and tin make bronze; iron and carbon make steel."),
    ("industry", "neco", 2022, "In the blast furnace, limestone is added mainly to remove",
     ["sulphur", "carbon", "silica (sand)", "phosphorus"], "C",
     "Limestone decomposes to calcium oxide, which reacts with silica to form calcium silicate slag that is "
     "run off separately from the molten iron."),
    # Post-UTME
    ("bonding", "post_utme", 2016, "What is the shape of the methane molecule?",
     ["linear", "trigonal planar", "tetrahedral", "octahedral"], "C",
     "The four bonding pairs around carbon repel one another equally and point to the corners of a "
     "tetrahedron, with bond angles of about 109.5°."),
    ("atoms", "post_utme", 2017, "Which quantum number describes the shape of an orbital?",
     ["principal quantum number", "azimuthal (subsidiary) quantum number", "magnetic quantum number",
      "spin quantum number"], "B",
     "The azimuthal quantum number l gives the shape (s, p, d, f). The principal quantum number gives the "
     "energy level and the magnetic quantum number the orientation."),
    ("reactions", "post_utme", 2018, "For the exothermic reaction N<sub>2</sub> + 3H<sub>2</sub> ⇌ "
     "2NH<sub>3</sub>, increasing the pressure",
     ["shifts the equilibrium to the right", "shifts the equilibrium to the left", "has no effect on the equilibrium",
      "stops the reaction"], "A",
     "There are 4 moles of gas on the left and 2 on the right. Higher pressure favours the side with fewer "
     "gas molecules, so more ammonia forms."),
    ("atoms", "post_utme", 2019, "Which of the following elements has the highest electronegativity?",
     ["oxygen", "chlorine", "fluorine", "nitrogen"], "C",
     "Fluorine is the most electronegative element: it is small and has a high nuclear charge for its size."),
    ("organic", "post_utme", 2020, "Benzene mainly undergoes",
     ["addition reactions", "substitution reactions", "elimination reactions", "polymerisation"], "B",
     "Its delocalised ring of electrons is very stable, so benzene tends to keep the ring and substitute its "
     "hydrogen atoms rather than add across the ring."),
    ("reactions", "post_utme", 2021, "A reaction whose enthalpy change (ΔH) is negative is",
     ["endothermic", "always slow", "reversible", "exothermic"], "D",
     "A negative ΔH means heat is given out to the surroundings: the reaction is exothermic."),
    ("mole", "post_utme", 2023, "How many moles of oxygen atoms are there in one mole of calcium carbonate, "
     "CaCO<sub>3</sub>?",
     ["1", "2", "3", "5"], "C",
     "Each formula unit of CaCO<sub>3</sub> contains three oxygen atoms, so one mole contains 3 moles of "
     "oxygen atoms."),
]

THEORY = [
    ("acids", "waec", 2014,
     "(a) What is meant by neutralisation? (b) Calculate the volume of 0.2 mol/dm³ sodium hydroxide solution "
     "needed to neutralise 25.0 cm³ of 0.1 mol/dm³ hydrochloric acid.",
     "(a) Neutralisation is the reaction of an acid with a base to form a salt and water only. "
     "(b) NaOH + HCl → NaCl + H<sub>2</sub>O, a 1 : 1 ratio. Moles of HCl = 0.1 × 0.025 = 0.0025 mol, so "
     "0.0025 mol of NaOH is needed. Volume = 0.0025 ÷ 0.2 = 0.0125 dm³ = 12.5 cm³."),
    ("reactions", "neco", 2017,
     "(a) State two differences between a compound and a mixture. (b) Write a balanced equation for the "
     "reaction between magnesium and dilute hydrochloric acid.",
     "(a) A compound has a fixed composition, while a mixture's composition can vary; the parts of a mixture "
     "can be separated by physical means but a compound's elements cannot; a compound's properties differ from "
     "those of its elements, while a mixture keeps the properties of its parts; heat is usually given out or "
     "taken in when a compound forms. (b) Mg + 2HCl → MgCl<sub>2</sub> + H<sub>2</sub>."),
]
