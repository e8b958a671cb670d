# Physics questions of the demo bank, written for this project.
# A question row: (topic, exam body, year, question HTML, options, correct letter, explanation).
# A theory row: (topic, exam body, year, question HTML, marking guide).
# Either may end with extra {"photo": file}, a picture of data/storage/classroom/.

SUBJECT = {
    "id": 4,
    "title": "Physics",
    "short": "Phy",
    "slug": "physics",
    "description": "Mechanics, heat, waves and optics, electricity and modern physics.",
    "jamb_syllabus": (r"<h1>Physics</h1><ul><li>Measurements and units.</li>"
                      r"<li>Motion, work and energy: \(v = u + at\) and \(E_k = \frac{1}{2}mv^2\).</li>"
                      r"<li>Heat; waves, light and sound: \(v = f\lambda\).</li>"
                      r"<li>Electricity and magnetism: \(V = IR\).</li>"
                      r"<li>Atomic and nuclear physics.</li></ul>"),
    "waec_syllabus": (r"<h1>Physics</h1><ul><li>Fundamental quantities; mechanics: \(F = ma\).</li>"
                      r"<li>Thermal physics; waves; fields.</li><li>Atomic and nuclear physics.</li></ul>"),
}

TOPICS = [
    ("mechanics", "Motion, Force and Energy", None,
     r"<p>Newton's second law: \(F = ma\). Work = force × distance moved in the direction of the force; power "
     r"is the rate of doing work. Kinetic energy is \(\frac{1}{2}mv^{2}\) and potential energy near the "
     "ground is mgh.</p>"),
    ("heat", "Heat and Gases", None,
     "<p>Heat needed to warm a body: Q = mcΔθ. Heat travels by conduction, convection and radiation; only "
     "radiation can cross a vacuum. At constant pressure the volume of a gas is proportional to its kelvin "
     "temperature.</p>"),
    ("waves", "Waves, Light and Sound", None,
     r"<p>For every wave \(v = f\lambda\) and the period is \(T = \frac{1}{f}\). Sound needs a material "
     "medium; light and the other electromagnetic waves can travel through a vacuum.</p>"),
    ("optics", "Mirrors and Lenses", "waves",
     r"<p>Lens formula: \(\frac{1}{f} = \frac{1}{u} + \frac{1}{v}\) (real is positive). Magnification is "
     "image height divided by object height. Light bends towards the normal on entering a denser medium.</p>"),
    ("electricity", "Electricity and Magnetism", None,
     "<p>Ohm's law: V = IR. Resistors in series add; for two in parallel, the combined resistance is the "
     "product over the sum. Electrical power is P = IV, and a transformer's voltages are in the ratio of "
     "its turns.</p>"),
    ("modern", "Atomic and Nuclear Physics", None,
     "<p>The nucleus holds protons and neutrons; isotopes of an element have the same number of protons but "
     "different numbers of neutrons. After each half-life, half of the remaining radioactive nuclei have "
     "decayed.</p>"),
    # A third level under waves and a topic without a note.
    ("lens-power", "Power of a Lens", "optics",
     r"<p>The power of a lens is \(P = \frac{1}{f}\) with f in metres; its unit is the dioptre. A converging "
     r"lens has a positive power and a diverging lens a negative one.</p>"),
    ("electronics", "Basic Electronics", None, None),
]

QUESTIONS = [
    # JAMB 2000
    ("mechanics", "jamb", 2000, "What is the SI unit of force?",
     ["joule", "newton", "watt", "pascal"], "B",
     "Force is measured in newtons (N); one newton gives a mass of 1 kg an acceleration of 1 m/s². The joule "
     "is the unit of energy, the watt of power and the pascal of pressure."),
    ("mechanics", "jamb", 2000, "A car starts from rest and reaches a velocity of 20 m/s in 5 s with uniform "
     "acceleration. What is its acceleration?",
     ["100 m/s²", "0.25 m/s²", "4 m/s²", "25 m/s²"], "C",
     r"Acceleration = change in velocity ÷ time = \(\frac{20 - 0}{5} = 4\) m/s²."),
    ("mechanics", "jamb", 2000, "Which of the following is a vector quantity?",
     ["speed", "mass", "velocity", "energy"], "C",
     "A vector has both size and direction. Velocity is speed in a stated direction; speed, mass and energy "
     "have size only."),
    ("mechanics", "jamb", 2000, "The energy stored in a stretched spring is",
     ["kinetic energy", "elastic potential energy", "heat energy", "chemical energy"], "B",
     "Work done in stretching the spring is stored as elastic potential energy and is released when the "
     "spring returns to its natural length."),
    # JAMB 2001
    ("mechanics", "jamb", 2001, "What is the weight of a body of mass 5 kg where g = 10 m/s²?",
     ["0.5 N", "5 N", "50 N", "500 N"], "C",
     r"Weight = mg = \(5 \times 10 = 50\) N. Mass is measured in kilograms, weight in newtons."),
    ("optics", "jamb", 2001, "Which mirror is used as a driving mirror because it gives a wide field of view?",
     ["convex mirror", "concave mirror", "plane mirror", "concave mirror with a long focal length"], "A",
     "A convex mirror always forms an upright, diminished image and shows a wide area behind the vehicle."),
    ("mechanics", "jamb", 2001, "A machine does 600 J of work in 2 minutes. What is its power?",
     ["300 W", "5 W", "1200 W", "50 W"], "B",
     r"Power = work ÷ time, with time in seconds: \(\frac{600}{120} = 5\) W. Using 2 s instead of 120 s gives "
     "the wrong answer of 300 W."),
    ("heat", "jamb", 2001, "Heat from the sun reaches the earth through the vacuum of space by",
     ["conduction", "convection", "evaporation", "radiation"], "D",
     "Conduction and convection need a material medium; radiation (electromagnetic waves) can travel through "
     "a vacuum."),
    # JAMB 2002
    ("electricity", "jamb", 2002, "Resistors of 2 Ω, 3 Ω and 5 Ω are connected in series. What is their "
     "combined resistance?",
     ["10 Ω", "0.97 Ω", "30 Ω", "1 Ω"], "A",
     "In series the resistances simply add: 2 + 3 + 5 = 10 Ω."),
    ("waves", "jamb", 2002, "A sound wave travels at 340 m/s and has a wavelength of 0.5 m. What is its "
     "frequency?",
     ["170 Hz", "680 Hz", "340.5 Hz", "0.0015 Hz"], "B",
     r"\(v = f\lambda\), so \(f = \frac{v}{\lambda} = \frac{340}{0.5} = 680\) Hz."),
    ("mechanics", "jamb", 2002, "A body of mass 2 kg moves with a velocity of 3 m/s. What is its kinetic energy?",
     ["6 J", "18 J", "3 J", "9 J"], "D",
     r"\(KE = \frac{1}{2}mv^{2} = \frac{1}{2} \times 2 \times 3^{2} = 9\) J."),
    ("modern", "jamb", 2002, "Isotopes of an element have the same number of",
     ["neutrons", "nucleons", "protons", "mass number"], "C",
     "Isotopes are atoms of the same element, so they have the same number of protons (the same atomic "
     "number), but different numbers of neutrons and therefore different mass numbers."),
    # JAMB, later years
    ("mechanics", "jamb", 2004, "Find the pressure due to the water alone at a depth of 10 m in a lake. "
     "(Density of water = 1000 kg/m³, g = 10 m/s²)",
     [r"\(1.0 \times 10^{4}\) Pa", r"\(1.0 \times 10^{5}\) Pa", r"\(1.0 \times 10^{3}\) Pa",
      r"\(1.0 \times 10^{6}\) Pa"], "B",
     r"Pressure = hρg = \(10 \times 1000 \times 10 = 100000 = 1.0 \times 10^{5}\) Pa."),
    ("electricity", "jamb", 2006, "What is the SI unit of electric charge?",
     ["ampere", "volt", "coulomb", "ohm"], "C",
     "Charge is measured in coulombs; one coulomb passes a point when a current of 1 A flows for 1 s."),
    ("optics", "jamb", 2008, "An object is placed 30 cm from a converging lens of focal length 10 cm. How far "
     "from the lens is the image?",
     ["15 cm", "20 cm", "7.5 cm", "30 cm"], "A",
     r"\(\frac{1}{v} = \frac{1}{f} - \frac{1}{u} = \frac{1}{10} - \frac{1}{30} = \frac{2}{30}\), so v = 15 cm. "
     "The image is real and on the other side of the lens."),
    ("modern", "jamb", 2010, "A radioactive substance has a half-life of 5 days. What fraction of it remains "
     "after 15 days?",
     [r"\(\frac{1}{3}\)", r"\(\frac{1}{8}\)", r"\(\frac{1}{6}\)", r"\(\frac{1}{16}\)"], "B",
     r"15 days is three half-lives: \(1 \to \frac{1}{2} \to \frac{1}{4} \to \frac{1}{8}\)."),
    ("mechanics", "jamb", 2012, "What is the momentum of a car of mass 1500 kg moving at 20 m/s?",
     [r"\(3.0 \times 10^{4}\) kg m/s", "75 kg m/s", r"\(3.0 \times 10^{3}\) kg m/s",
      r"\(1.5 \times 10^{4}\) kg m/s"], "A",
     r"Momentum = mass × velocity = \(1500 \times 20 = 30000 = 3.0 \times 10^{4}\) kg m/s."),
    ("waves", "jamb", 2014, "Which of the following is NOT an electromagnetic wave?",
     ["X-rays", "radio waves", "sound waves", "gamma rays"], "C",
     "Sound is a mechanical wave: it needs a medium and cannot cross a vacuum. X-rays, radio waves and gamma "
     "rays are all electromagnetic."),
    ("electricity", "jamb", 2016, "A potential difference of 12 V is applied across a 6 Ω resistor. What "
     "current flows?",
     ["72 A", "2 A", "0.5 A", "18 A"], "B",
     r"By Ohm's law \(I = \frac{V}{R} = \frac{12}{6} = 2\) A."),
    ("heat", "jamb", 2018, "What is the boiling point of pure water at standard atmospheric pressure on the "
     "kelvin scale?",
     ["100 K", "273 K", "212 K", "373 K"], "D",
     "Kelvin temperature = Celsius temperature + 273, so 100 °C is 373 K. 273 K is the melting point of ice "
     "and 212 is the boiling point in degrees Fahrenheit."),
    ("mechanics", "jamb", 2020, "A machine has a velocity ratio of 5 and an efficiency of 80%. What is its "
     "mechanical advantage?",
     ["4", "6.25", "0.16", "400"], "A",
     r"Efficiency = \(\frac{MA}{VR} \times 100\%\), so MA = 0.8 × 5 = 4."),
    ("heat", "jamb", 2022, "Which of the following materials is the best conductor of heat?",
     ["copper", "wood", "glass", "plastic"], "A",
     "Metals such as copper conduct heat well because of their free electrons; wood, glass and plastic are "
     "insulators."),
    # WAEC
    ("heat", "waec", 2003, "How much heat is needed to raise the temperature of 2 kg of water by 10 K? "
     "(Specific heat capacity of water = 4200 J/(kg K))",
     ["84 000 J", "8 400 J", "42 000 J", "840 J"], "A",
     r"Q = mcΔθ = \(2 \times 4200 \times 10 = 84000\) J."),
    ("heat", "waec", 2005, "The change of a liquid into vapour at its surface, at any temperature, is called",
     ["boiling", "evaporation", "condensation", "sublimation"], "B",
     "Evaporation happens only at the surface and at any temperature. Boiling happens throughout the liquid at "
     "one fixed temperature for a given pressure."),
    ("optics", "waec", 2007, "A ray of light passes at an angle from air into glass. The ray",
     ["bends away from the normal", "bends towards the normal", "speeds up", "does not change direction"], "B",
     "Glass is optically denser than air. Light slows down on entering it and bends towards the normal."),
    ("optics", "waec", 2009, "Light travels at 3 × 10⁸ m/s in air and at 2 × 10⁸ m/s in a glass block. What is "
     "the refractive index of the glass?",
     ["0.67", "6.0", "1.5", "1.0"], "C",
     r"Refractive index = speed in air ÷ speed in glass = \(\frac{3 \times 10^{8}}{2 \times 10^{8}} = 1.5\)."),
    ("mechanics", "waec", 2011, "How much work is done in lifting a load of weight 20 N through a height of 3 m?",
     ["6.7 J", "23 J", "60 J", "17 J"], "C",
     r"Work = force × distance = \(20 \times 3 = 60\) J."),
    ("electricity", "waec", 2013, "Two 6 Ω resistors are connected in parallel. What is their combined "
     "resistance?",
     ["12 Ω", "3 Ω", "36 Ω", "6 Ω"], "B",
     r"\(\frac{1}{R} = \frac{1}{6} + \frac{1}{6} = \frac{2}{6}\), so R = 3 Ω. Two equal resistors in parallel "
     "give half of one of them.",
     {"photo": "parallel-resistors.png"}),
    ("electricity", "waec", 2015, "A transformer has 200 turns in its primary coil and 50 turns in its "
     "secondary coil. If 240 V is applied to the primary, what is the secondary voltage?",
     ["60 V", "960 V", "120 V", "48 V"], "A",
     r"\(\frac{V_{s}}{V_{p}} = \frac{N_{s}}{N_{p}}\), so \(V_{s} = 240 \times \frac{50}{200} = 60\) V. It is "
     "a step-down transformer."),
    ("mechanics", "waec", 2017, "A body moves in a circle at constant speed. Which of these remains constant?",
     ["its velocity", "the direction of its motion", "the direction of its acceleration", "its speed"], "D",
     "Its speed stays the same, but its direction changes all the time, so its velocity changes; the "
     "acceleration always points to the centre, so its direction changes too."),
    ("waves", "waec", 2019, "Which colour of visible light has the longest wavelength?",
     ["violet", "green", "red", "blue"], "C",
     "In the visible spectrum red has the longest wavelength and violet the shortest."),
    ("mechanics", "waec", 2021, "A body floats in a liquid when",
     ["its weight is greater than the upthrust", "the upthrust on it equals its weight",
      "its density is greater than that of the liquid", "it is completely under the liquid"], "B",
     "By the principle of flotation, a floating body displaces its own weight of liquid, so the upthrust "
     "balances its weight."),
    ("electricity", "waec", 2023, "How much electrical energy does a 2 kW heater use in 3 hours?",
     ["6 kWh", "1.5 kWh", "0.67 kWh", "5 kWh"], "A",
     r"Energy = power × time = \(2 \times 3 = 6\) kWh."),
    # NECO
    ("mechanics", "neco", 2004, "Which instrument is used to measure atmospheric pressure?",
     ["hydrometer", "barometer", "hygrometer", "ammeter"], "B",
     "A barometer measures atmospheric pressure. A hydrometer measures the density of a liquid, a hygrometer "
     "the humidity of air and an ammeter electric current."),
    ("waves", "neco", 2006, "Sound cannot travel through",
     ["water", "steel", "air", "a vacuum"], "D",
     "Sound is passed on by vibrating particles, so it needs a medium. A vacuum has no particles."),
    ("mechanics", "neco", 2008, "A stone is dropped from rest and falls freely for 2 s. How far does it fall? "
     "(g = 10 m/s²)",
     ["10 m", "20 m", "40 m", "5 m"], "B",
     r"\(s = ut + \frac{1}{2}gt^{2} = 0 + \frac{1}{2} \times 10 \times 2^{2} = 20\) m."),
    ("mechanics", "neco", 2010, "What is the SI unit of power?",
     ["joule", "newton", "watt", "hertz"], "C",
     "Power is measured in watts; one watt is one joule per second."),
    ("modern", "neco", 2012, "Which of these particles carries a negative charge?",
     ["proton", "neutron", "electron", "alpha particle"], "C",
     "Electrons are negative, protons and alpha particles positive, and neutrons have no charge."),
    ("waves", "neco", 2014, "What is the period of a wave of frequency 50 Hz?",
     ["50 s", "0.02 s", "0.2 s", "2 s"], "B",
     r"\(T = \frac{1}{f} = \frac{1}{50} = 0.02\) s."),
    ("optics", "neco", 2016, "An object 2 cm tall forms an image 6 cm tall. What is the magnification?",
     ["3", "12", "0.33", "4"], "A",
     r"Magnification = image height ÷ object height = \(\frac{6}{2} = 3\)."),
    ("heat", "neco", 2018, "Which of the following is a renewable source of energy?",
     ["coal", "crude oil", "natural gas", "solar energy"], "D",
     "Sunlight is replaced naturally all the time. Coal, crude oil and natural gas are fossil fuels that "
     "took millions of years to form."),
    ("electricity", "neco", 2020, "An electric kettle is rated 1200 W, 240 V. What current does it draw?",
     ["0.2 A", "960 A", "5 A", "288 A"], "C",
     r"P = IV, so \(I = \frac{P}{V} = \frac{1200}{240} = 5\) A."),
    ("mechanics", "neco", 2022, "A force of 10 N acts at right angles to a lever, 0.5 m from the pivot. What is "
     "the moment of the force about the pivot?",
     ["20 N m", "5 N m", "10.5 N m", "0.05 N m"], "B",
     r"Moment = force × perpendicular distance from the pivot = \(10 \times 0.5 = 5\) N m."),
    # Post-UTME
    ("mechanics", "post_utme", 2016, "What are the dimensions of velocity?",
     [r"\(LT^{-1}\)", r"\(LT^{-2}\)", r"\(MLT^{-2}\)", r"\(L^{2}T^{-1}\)"], "A",
     r"Velocity is length divided by time, so its dimensions are \(LT^{-1}\). \(LT^{-2}\) is acceleration and "
     r"\(MLT^{-2}\) is force."),
    ("mechanics", "post_utme", 2017, "A ball is projected at 30° to the horizontal with a speed of 20 m/s. What "
     "is its time of flight? (g = 10 m/s²)",
     ["1 s", "2 s", "4 s", "3.46 s"], "B",
     r"\(T = \frac{2u\sin\theta}{g} = \frac{2 \times 20 \times 0.5}{10} = 2\) s."),
    ("modern", "post_utme", 2018, "In the photoelectric effect, increasing the intensity of light whose "
     "frequency is above the threshold frequency increases",
     ["the maximum kinetic energy of the emitted electrons", "the number of electrons emitted per second",
      "the threshold frequency of the metal", "the work function of the metal"], "B",
     "Brighter light carries more photons per second, so more electrons are emitted. Each electron's maximum "
     "kinetic energy depends on the frequency, not the intensity."),
    ("electricity", "post_utme", 2019, "Two capacitors of 4 μF each are connected in series. What is their "
     "combined capacitance?",
     ["8 μF", "16 μF", "4 μF", "2 μF"], "D",
     r"For capacitors in series \(\frac{1}{C} = \frac{1}{4} + \frac{1}{4} = \frac{1}{2}\), so C = 2 μF. "
     "Capacitors combine in the opposite way to resistors."),
    ("heat", "post_utme", 2020, "A fixed mass of gas at constant pressure is heated from 300 K to 600 K. Its "
     "volume",
     ["is halved", "is doubled", "stays the same", "is multiplied by four"], "B",
     "By Charles's law the volume is proportional to the kelvin temperature at constant pressure; doubling "
     "the temperature doubles the volume."),
    ("modern", "post_utme", 2021, "Find the energy of a photon of frequency 5 × 10¹⁴ Hz. (h = 6.6 × 10⁻³⁴ J s)",
     [r"\(3.3 \times 10^{-19}\) J", r"\(1.3 \times 10^{-48}\) J", r"\(3.3 \times 10^{-20}\) J",
      r"\(7.6 \times 10^{47}\) J"], "A",
     r"\(E = hf = 6.6 \times 10^{-34} \times 5 \times 10^{14} = 3.3 \times 10^{-19}\) J."),
    ("mechanics", "post_utme", 2023, "A mass of 2 kg is raised 5 m above the ground. What potential energy does "
     "it gain? (g = 10 m/s²)",
     ["10 J", "50 J", "100 J", "7 J"], "C",
     r"PE = mgh = \(2 \times 10 \times 5 = 100\) J."),
]

THEORY = [
    ("mechanics", "waec", 2016,
     "(a) State Newton's second law of motion. (b) A force of 20 N acts on a body of mass 4 kg that is "
     "initially at rest. Calculate (i) its acceleration; (ii) its velocity after 3 s.",
     "(a) The rate of change of momentum of a body is proportional to the resultant force acting on it and "
     r"takes place in the direction of the force. (b)(i) \(a = \frac{F}{m} = \frac{20}{4} = 5\) m/s². "
     r"(ii) \(v = u + at = 0 + 5 \times 3 = 15\) m/s."),
    ("heat", "neco", 2019,
     "(a) Define specific latent heat of fusion. (b) Calculate the quantity of heat needed to melt 0.5 kg of "
     "ice at 0 °C. (Specific latent heat of fusion of ice = 3.36 × 10⁵ J/kg)",
     "(a) The quantity of heat needed to change 1 kg of a solid at its melting point into liquid at the "
     r"same temperature. (b) \(Q = mL = 0.5 \times 3.36 \times 10^{5} = 1.68 \times 10^{5}\) J. The "
     "temperature stays at 0 °C while the ice melts."),
]
