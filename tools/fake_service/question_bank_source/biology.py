# Biology questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).

SUBJECT = {
    "id": 5,
    "title": "Biology",
    "short": "Bio",
    "slug": "biology",
    "description": "Cells, nutrition, transport, reproduction, genetics and ecology.",
    "jamb_syllabus": "<p>Variety of organisms; form and function; ecology; heredity and variation; "
                     "evolution.</p>",
    "waec_syllabus": "<p>Concept of living; basic ecological concepts; plant and animal nutrition; "
                     "transport; reproduction; genetics; evolution.</p>",
}

TOPICS = [
    ("cells", "Cells and Their Organelles", None,
     "<p>The cell is the basic unit of life. Mitochondria release energy in aerobic respiration, ribosomes "
     "make proteins, and chloroplasts carry out photosynthesis in plant cells.</p>"),
    ("nutrition", "Nutrition", None,
     "<p>Green plants make food by photosynthesis: carbon(IV) oxide + water → glucose + oxygen, using light "
     "energy trapped by chlorophyll. In animals, enzymes break down food: starch to sugars, proteins to amino "
     "acids, fats to fatty acids and glycerol.</p>"),
    ("transport", "Transport and Circulation", None,
     "<p>The heart has four chambers. Arteries carry blood away from the heart and veins return it, with "
     "valves to prevent backflow. In plants, xylem carries water and mineral salts and phloem carries "
     "food.</p>"),
    ("reproduction", "Reproduction", None,
     "<p>In flowering plants the ovary becomes the fruit and the ovules become seeds. In humans, "
     "fertilisation usually takes place in the oviduct (fallopian tube).</p>"),
    ("genetics", "Genetics and Evolution", None,
     "<p>Genes come in pairs; a dominant allele masks a recessive one. A cross of two heterozygotes (Tt × Tt) "
     "gives offspring in the ratio 3 showing the dominant trait to 1 showing the recessive trait.</p>"),
    ("ecology", "Ecology", None,
     "<p>Energy flows from producers (green plants) to consumers and decomposers, and much of it is lost at "
     "each level. Biotic factors are living parts of the environment; abiotic factors are non-living.</p>"),
    ("health", "Health and Disease", "ecology",
     "<p>Diseases are caused by viruses, bacteria, fungi, protozoa and worms. Malaria is caused by the "
     "protozoan Plasmodium and carried by the female Anopheles mosquito.</p>"),
]

QUESTIONS = [
    # JAMB 2000
    ("cells", "jamb", 2000, "The basic structural and functional unit of life is the",
     ["tissue", "cell", "organ", "organism"], "B",
     "Every living thing is made of one or more cells, and every life process happens in cells."),
    ("cells", "jamb", 2000, "Which organelle is the site of aerobic respiration?",
     ["ribosome", "chloroplast", "mitochondrion", "nucleus"], "C",
     "Aerobic respiration is completed in the mitochondria, which release energy from food. Ribosomes make "
     "proteins and chloroplasts carry out photosynthesis."),
    ("nutrition", "jamb", 2000, "The green pigment that traps light energy for photosynthesis is",
     ["chlorophyll", "haemoglobin", "melanin", "keratin"], "A",
     "Chlorophyll, in the chloroplasts, absorbs light energy. Haemoglobin carries oxygen in blood and melanin "
     "colours the skin."),
    ("transport", "jamb", 2000, "Which blood vessel carries blood from the heart to the lungs?",
     ["pulmonary vein", "aorta", "pulmonary artery", "vena cava"], "C",
     "The pulmonary artery carries deoxygenated blood from the right ventricle to the lungs; it is the only "
     "artery that carries deoxygenated blood."),
    # JAMB 2001
    ("ecology", "jamb", 2001, "Which of these organisms is a producer in a food chain?",
     ["grasshopper", "hawk", "lizard", "grass"], "D",
     "Producers make their own food by photosynthesis. Grass is a producer; the grasshopper, lizard and hawk "
     "are consumers."),
    ("nutrition", "jamb", 2001, "Which enzyme is found in saliva?",
     ["pepsin", "amylase", "lipase", "trypsin"], "B",
     "Salivary amylase begins the digestion of starch in the mouth. Pepsin acts in the stomach; lipase and "
     "trypsin act in the small intestine."),
    ("health", "jamb", 2001, "Malaria is caused by",
     ["the Anopheles mosquito", "Plasmodium", "Trypanosoma", "a virus"], "B",
     "The protozoan Plasmodium causes malaria. The female Anopheles mosquito only carries it from person to "
     "person (it is the vector)."),
    ("reproduction", "jamb", 2001, "Which part of a flower develops into the fruit after fertilisation?",
     ["ovary", "ovule", "stigma", "anther"], "A",
     "The ovary becomes the fruit and the ovules inside it become the seeds."),
    # JAMB 2002
    ("ecology", "jamb", 2002, "Organisms that feed on dead organic matter and break it down are",
     ["parasites", "decomposers", "herbivores", "carnivores"], "B",
     "Decomposers such as many bacteria and fungi break down dead matter and return nutrients to the soil."),
    ("transport", "jamb", 2002, "The functional unit of the kidney is the",
     ["neuron", "alveolus", "nephron", "villus"], "C",
     "Each kidney contains about a million nephrons, which filter the blood and form urine. The neuron is the "
     "unit of the nervous system."),
    ("genetics", "jamb", 2002, "Two heterozygous tall pea plants (Tt) are crossed. What fraction of the "
     "offspring is expected to be short?",
     [r"\(\frac{1}{2}\)", r"\(\frac{1}{4}\)", r"\(\frac{3}{4}\)", "none"], "B",
     "The offspring are TT, Tt, Tt and tt in equal numbers. Only tt is short: one in four."),
    ("transport", "jamb", 2002, "The movement of water molecules from a dilute solution to a more concentrated "
     "solution through a selectively permeable membrane is called",
     ["diffusion", "transpiration", "active transport", "osmosis"], "D",
     "This is the definition of osmosis. Diffusion does not need a membrane, and active transport uses "
     "energy to move substances against a concentration gradient."),
    # JAMB, later years
    ("nutrition", "jamb", 2004, "Scurvy is caused by a lack of",
     ["vitamin A", "vitamin B1", "vitamin C", "vitamin D"], "C",
     "Vitamin C (ascorbic acid), found in citrus fruits and fresh vegetables, prevents scurvy, which causes "
     "bleeding gums and slow healing."),
    ("cells", "jamb", 2006, "Which part of the brain controls balance and muscular coordination?",
     ["cerebrum", "cerebellum", "medulla oblongata", "hypothalamus"], "B",
     "The cerebellum coordinates movement and balance. The cerebrum handles thought and the senses, and the "
     "medulla controls breathing and heartbeat."),
    ("transport", "jamb", 2008, "In flowering plants, the xylem transports",
     ["water and mineral salts", "manufactured food", "hormones only", "oxygen only"], "A",
     "Xylem carries water and mineral salts up from the roots; phloem carries manufactured food."),
    ("nutrition", "jamb", 2010, "Which gas is given off during photosynthesis?",
     ["carbon(IV) oxide", "nitrogen", "oxygen", "hydrogen"], "C",
     "Photosynthesis splits water and releases oxygen; carbon(IV) oxide is taken in."),
    ("transport", "jamb", 2012, "Insects take in air through",
     ["gills", "lungs", "spiracles", "their mouths only"], "C",
     "Air enters an insect's tracheal system through spiracles, small openings along the sides of the body."),
    ("transport", "jamb", 2014, "A person with which blood group is known as the universal donor?",
     ["A", "B", "AB", "O"], "D",
     "Group O red cells carry neither antigen A nor antigen B, so they are not clumped by the antibodies of "
     "other groups."),
    ("reproduction", "jamb", 2016, "Which of the following is a monocotyledonous plant?",
     ["bean", "maize", "mango", "hibiscus"], "B",
     "Maize has one seed leaf, parallel leaf veins and fibrous roots. Bean, mango and hibiscus are "
     "dicotyledons."),
    ("health", "jamb", 2018, "Which hormone lowers the level of sugar in the blood?",
     ["glucagon", "insulin", "adrenaline", "thyroxine"], "B",
     "Insulin from the pancreas causes the liver and muscles to take up glucose. Glucagon has the opposite "
     "effect."),
    ("genetics", "jamb", 2020, "How many chromosomes does a normal human gamete contain?",
     ["46", "23", "44", "22"], "B",
     "Body cells have 46 chromosomes (23 pairs). Gametes are formed by meiosis and carry one of each pair, "
     "23 in all."),
    ("ecology", "jamb", 2022, "The relationship between a tapeworm and its human host is",
     ["mutualism", "commensalism", "parasitism", "saprophytism"], "C",
     "The tapeworm benefits by absorbing the host's digested food and the host is harmed: this is "
     "parasitism."),
    # WAEC
    ("transport", "waec", 2003, "Mature red blood cells of mammals lack",
     ["a cell membrane", "haemoglobin", "a nucleus", "cytoplasm"], "C",
     "Losing the nucleus leaves more room for haemoglobin and gives the cell its biconcave shape."),
    ("health", "waec", 2005, "The main function of white blood cells is to",
     ["carry oxygen", "fight infection", "clot the blood", "carry digested food"], "B",
     "White blood cells engulf germs and make antibodies. Red cells carry oxygen and platelets help blood to "
     "clot."),
    ("cells", "waec", 2007, "Which of the following is a fungus?",
     ["Spirogyra", "mushroom", "Amoeba", "fern"], "B",
     "A mushroom is the fruiting body of a fungus. Spirogyra is an alga, Amoeba a protozoan and the fern a "
     "plant."),
    ("reproduction", "waec", 2009, "In the human female, fertilisation normally takes place in the",
     ["uterus", "vagina", "oviduct", "ovary"], "C",
     "The egg meets the sperm in the oviduct (fallopian tube); the fertilised egg then moves to the uterus "
     "to implant."),
    ("transport", "waec", 2011, "The rate of transpiration increases when",
     ["the air is humid", "the air is dry and windy", "the stomata are closed", "the temperature is low"], "B",
     "Dry, moving air carries water vapour away from the leaf quickly, keeping the diffusion gradient steep."),
    ("nutrition", "waec", 2013, "The end products of protein digestion are",
     ["glucose molecules", "fatty acids", "amino acids", "glycerol molecules"], "C",
     "Proteins are broken down into amino acids, which are absorbed in the small intestine."),
    ("cells", "waec", 2015, "At which level of organisation is the heart?",
     ["tissue", "cell", "system", "organ"], "D",
     "The heart is an organ: it is made of several tissues (muscle, nerve, connective) working together."),
    ("reproduction", "waec", 2017, "Which of these seeds stores its food mainly in its cotyledons?",
     ["maize", "bean", "rice", "sorghum"], "B",
     "Bean is a dicotyledon whose two fleshy cotyledons hold its food. Maize, rice and sorghum store food in "
     "the endosperm."),
    ("genetics", "waec", 2019, "Which of the following is a sex-linked condition in humans?",
     ["sickle-cell anaemia", "haemophilia", "albinism", "tongue rolling"], "B",
     "The gene for haemophilia is on the X chromosome. Sickle-cell anaemia and albinism are controlled by "
     "genes on other chromosomes."),
    ("ecology", "waec", 2021, "Which of these is a biotic factor in a habitat?",
     ["temperature", "rainfall", "predators", "soil pH"], "C",
     "Biotic factors are living things, such as predators, competitors and parasites. Temperature, rainfall "
     "and soil pH are abiotic."),
    ("transport", "waec", 2023, "The main function of root hairs is to",
     ["anchor the plant only", "absorb water and mineral salts", "carry out photosynthesis", "store food"], "B",
     "Root hairs greatly increase the surface area for taking up water (by osmosis) and mineral salts."),
    # NECO
    ("cells", "neco", 2004, "The joint at the knee is an example of a",
     ["ball and socket joint", "hinge joint", "pivot joint", "gliding joint"], "B",
     "The knee bends and straightens in one plane, like a door on a hinge. The hip and shoulder are ball and "
     "socket joints."),
    ("nutrition", "neco", 2006, "Bile is produced by the",
     ["gall bladder", "pancreas", "liver", "stomach"], "C",
     "The liver makes bile; the gall bladder only stores it until it is released into the duodenum."),
    ("ecology", "neco", 2008, "Which of these animals is cold-blooded (poikilothermic)?",
     ["rat", "lizard", "bat", "dove"], "B",
     "Reptiles such as lizards take their body temperature from their surroundings. Mammals and birds keep a "
     "constant body temperature."),
    ("ecology", "neco", 2010, "Nitrogen-fixing bacteria live in the root nodules of",
     ["grasses", "legumes", "cacti", "ferns"], "B",
     "Bacteria such as Rhizobium live in the root nodules of legumes (beans, groundnuts) and turn nitrogen "
     "from the air into compounds the plant can use."),
    ("cells", "neco", 2012, "The transparent front part of the outer layer of the eye is the",
     ["cornea", "retina", "iris", "lens"], "A",
     "The cornea is the clear front of the sclera; it lets light in and helps to focus it."),
    ("nutrition", "neco", 2014, "Anaerobic respiration in yeast produces",
     ["lactic acid", "ethanol and carbon(IV) oxide", "oxygen and water", "glucose"], "B",
     "Yeast ferments sugar into ethanol and carbon(IV) oxide. Lactic acid is made by muscles short of oxygen."),
    ("health", "neco", 2016, "Which of the following diseases is caused by a virus?",
     ["cholera", "tuberculosis", "measles", "malaria"], "C",
     "Measles is viral. Cholera and tuberculosis are caused by bacteria and malaria by a protozoan."),
    ("reproduction", "neco", 2018, "The female reproductive part of a flower is the",
     ["stamen", "carpel", "petal", "sepal"], "B",
     "The carpel (pistil) is made of the stigma, style and ovary. The stamen is the male part."),
    ("ecology", "neco", 2020, "A direct result of deforestation is",
     ["increased rainfall", "more oxygen in the air", "a rise in the water table", "soil erosion"], "D",
     "Without trees and their roots, the soil is left bare and is easily washed or blown away."),
    ("cells", "neco", 2022, "The structure that attaches a muscle to a bone is the",
     ["ligament", "tendon", "cartilage", "synovial membrane"], "B",
     "Tendons join muscles to bones; ligaments join bones to other bones at joints."),
    # Post-UTME
    ("genetics", "post_utme", 2016, "In DNA, the base adenine pairs with",
     ["cytosine", "guanine", "thymine", "uracil"], "C",
     "In DNA adenine pairs with thymine and guanine with cytosine. Uracil replaces thymine in RNA."),
    ("cells", "post_utme", 2017, "Which organelle is the site of protein synthesis?",
     ["Golgi body", "ribosome", "lysosome", "vacuole"], "B",
     "Ribosomes join amino acids into proteins following the instructions carried by messenger RNA."),
    ("cells", "post_utme", 2018, "In which stage of mitosis do the chromosomes line up at the equator of the "
     "cell?",
     ["prophase", "metaphase", "anaphase", "telophase"], "B",
     "In metaphase the chromosomes line up at the equator on the spindle; in anaphase the chromatids move "
     "apart."),
    ("genetics", "post_utme", 2019, "Darwin's theory of evolution is based on",
     ["natural selection", "use and disuse of organs", "inheritance of acquired characters", "special creation"],
     "A",
     "Darwin proposed that individuals with favourable variations survive and reproduce more. Use and disuse "
     "and acquired characters belong to Lamarck's theory."),
    ("transport", "post_utme", 2020, "Which blood vessels have valves along their length?",
     ["arteries", "veins", "capillaries", "arterioles"], "B",
     "Blood in veins is at low pressure, so valves stop it from flowing backwards."),
    ("ecology", "post_utme", 2021, "Which ecological pyramid can never be inverted?",
     ["pyramid of numbers", "pyramid of biomass", "pyramid of energy", "pyramid of age"], "C",
     "Energy is lost at every step of a food chain, so each level always has less energy than the one below "
     "it. Pyramids of numbers and of biomass can be inverted."),
    ("genetics", "post_utme", 2023, "What is the genotype of a person who has sickle-cell anaemia?",
     ["HbAA", "HbAS", "HbSS", "HbAC"], "C",
     "Sickle-cell anaemia occurs when both alleles are HbS. HbAS is a carrier, usually without the disease."),
]

THEORY = [
    ("nutrition", "waec", 2015,
     "(a) Write a word equation for photosynthesis. (b) State three conditions necessary for photosynthesis. "
     "(c) Describe a simple test to show that a leaf has made starch.",
     "(a) carbon(IV) oxide + water → glucose + oxygen, in the presence of light and chlorophyll. (b) Light, "
     "chlorophyll, carbon(IV) oxide, water and a suitable temperature (any three). (c) Boil the leaf in water "
     "to kill it, then in alcohol (over a water bath) to remove the chlorophyll, rinse it in warm water, and "
     "add iodine solution: a blue-black colour shows starch."),
    ("transport", "neco", 2018,
     "(a) Name the four chambers of the human heart. (b) Explain why the wall of the left ventricle is "
     "thicker than that of the right ventricle.",
     "(a) Right atrium, right ventricle, left atrium and left ventricle. (b) The left ventricle pumps blood "
     "through the aorta to the whole body, which needs a high pressure; the right ventricle pumps blood only "
     "to the nearby lungs, at a lower pressure, so it needs less muscle."),
]
