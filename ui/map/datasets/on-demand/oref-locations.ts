// Hebrew place names of civil-defence alert areas with their English names, used to translate alert
// locations. Partial: the cities, border communities and settlements most often alerted (about 420 of the
// roughly 1,480 alert areas); names not in the table pass through unchanged. Loaded on demand; the table's
// default export is the data, the lookups are named exports.
const TABLE = `
אבו גוש|Abu Ghosh
אבן יהודה|Even Yehuda
אום אל פחם|Umm al-Fahm
אופקים|Ofakim
אור יהודה|Or Yehuda
אור עקיבא|Or Akiva
אורנית|Oranit
אזור|Azor
אילת|Eilat
אלעד|Elad
אלפי מנשה|Alfei Menashe
אפרת|Efrat
אריאל|Ariel
אשדוד|Ashdod
אשדוד - א,ב,ד,ה|Ashdod - A,B,D,E
אשדוד - ג,ו,ז|Ashdod - C,F,G
אשדוד - ח,ט,י,יג,יד,טז|Ashdod - H,I,J,M,N,P
אשדוד - יא,יב,טו,יז,מרינה,סיטי|Ashdod - K,L,O,Q,Marina,City
אשדוד -אזור תעשייה צפוני|Ashdod - Northern Industrial Zone
אשקלון|Ashkelon
אשקלון - דרום|Ashkelon - South
אשקלון - צפון|Ashkelon - North
באר טוביה|Be'er Tuvia
באר יעקב|Be'er Ya'akov
באר שבע|Beersheba
באר שבע - דרום|Beersheba - South
באר שבע - מזרח|Beersheba - East
באר שבע - מערב|Beersheba - West
באר שבע - צפון|Beersheba - North
בית שאן|Beit She'an
בית שמש|Beit Shemesh
ביתר עילית|Beitar Illit
בית דגן|Beit Dagan
בית חנון|Beit Hanoun
בני ברק|Bnei Brak
בני עי"ש|Bnei Ayish
בנימינה|Binyamina
בת ים|Bat Yam
גבעת זאב|Givat Ze'ev
גבעת שמואל|Givat Shmuel
גבעתיים|Givatayim
גדרה|Gedera
גן יבנה|Gan Yavne
גני תקווה|Ganei Tikva
דימונה|Dimona
הוד השרון|Hod HaSharon
הרצליה|Herzliya
הרצליה - מערב|Herzliya - West
הרצליה - מרכז וגליל ים|Herzliya - Center and Glil Yam
זכרון יעקב|Zikhron Ya'akov
חדרה|Hadera
חדרה - מזרח|Hadera - East
חדרה - מערב|Hadera - West
חדרה - מרכז|Hadera - Center
חדרה - נווה חיים|Hadera - Neve Haim
חולון|Holon
חיפה|Haifa
חיפה - כרמל ועיר תחתית|Haifa - Carmel and Lower City
חיפה - מערב|Haifa - West
חיפה - נווה שאנן ורמות כרמל|Haifa - Neve Sha'anan and Ramot Carmel
חיפה - קריית חיים ושמואל|Haifa - Kiryat Haim and Shmuel
חיפה-מפרץ|Haifa - Bay
חריש|Harish
טבריה|Tiberias
טייבה|Tayibe
טירה|Tira
טירת כרמל|Tirat Carmel
טמרה|Tamra
יבנה|Yavne
יהוד-מונוסון|Yehud-Monosson
יקנעם עילית|Yokneam Illit
ירוחם|Yeruham
ירושלים|Jerusalem
ירושלים - אזור תעשייה עטרות|Jerusalem - Atarot Industrial Zone
ירושלים - דרום|Jerusalem - South
ירושלים - כפר עקב|Jerusalem - Kafr Aqab
ירושלים - מזרח|Jerusalem - East
ירושלים - מערב|Jerusalem - West
ירושלים - מרכז|Jerusalem - Center
ירושלים - צפון|Jerusalem - North
כפר יונה|Kfar Yona
כפר סבא|Kfar Saba
כפר קאסם|Kafr Qasim
כפר שמריהו|Kfar Shmaryahu
כרמיאל|Karmiel
לוד|Lod
מבשרת ציון|Mevaseret Zion
מגדל העמק|Migdal HaEmek
מודיעין עילית|Modi'in Illit
מודיעין-מכבים-רעות|Modi'in-Maccabim-Re'ut
מזכרת בתיה|Mazkeret Batya
מטולה|Metula
מעלה אדומים|Ma'ale Adumim
מעלות-תרשיחא|Ma'alot-Tarshiha
מצפה רמון|Mitzpe Ramon
נהריה|Nahariya
נס ציונה|Ness Ziona
נצרת|Nazareth
נצרת עילית|Nof HaGalil
נוף הגליל|Nof HaGalil
נשר|Nesher
נתיבות|Netivot
נתניה|Netanya
נתניה - מזרח|Netanya - East
נתניה - מערב|Netanya - West
סח'נין|Sakhnin
עכו|Acre
עכו - אזור תעשייה|Acre - Industrial Zone
עפולה|Afula
עראבה|Arraba
ערד|Arad
פרדס חנה-כרכור|Pardes Hanna-Karkur
פתח תקווה|Petah Tikva
צפת|Safed
קדימה-צורן|Kadima-Tzoran
קצרין|Katzrin
קריית אונו|Kiryat Ono
קריית אתא|Kiryat Ata
קריית ביאליק|Kiryat Bialik
קריית גת|Kiryat Gat
קריית טבעון|Kiryat Tiv'on
קריית ים|Kiryat Yam
קריית מוצקין|Kiryat Motzkin
קריית מלאכי|Kiryat Malakhi
קריית עקרון|Kiryat Ekron
קריית שמונה|Kiryat Shmona
ראש העין|Rosh HaAyin
ראש פינה|Rosh Pinna
ראשון לציון|Rishon LeZion
ראשון לציון - מזרח|Rishon LeZion - East
ראשון לציון - מערב|Rishon LeZion - West
רהט|Rahat
רחובות|Rehovot
רמלה|Ramla
רמת גן|Ramat Gan
רמת גן - מזרח|Ramat Gan - East
רמת גן - מערב|Ramat Gan - West
רמת השרון|Ramat HaSharon
רמת ישי|Ramat Yishai
רעננה|Ra'anana
שדרות|Sderot
שדרות, איבים, ניר עם|Sderot, Ibim, Nir Am
שוהם|Shoham
שלומי|Shlomi
שפרעם|Shefa-'Amr
תל אביב - דרום העיר ויפו|Tel Aviv - South and Jaffa
תל אביב - מזרח|Tel Aviv - East
תל אביב - מרכז העיר|Tel Aviv - City Center
תל אביב - עבר הירקון|Tel Aviv - Across the Yarkon
תל אביב-יפו|Tel Aviv-Yafo
תל מונד|Tel Mond
אבן מנחם|Even Menachem
אביבים|Avivim
אדמית|Admit
אור הנר|Or HaNer
איבים|Ibim
איילת השחר|Ayelet HaShahar
אלונים|Alonim
אלקוש|Elkosh
ארז|Erez
בארי|Be'eri
בית הלל|Beit Hillel
ברעם|Bar'am
גבולות|Gvulot
גורן|Goren
גשר הזיו|Gesher HaZiv
דפנה|Dafna
דן|Dan
הגושרים|HaGoshrim
זרעית|Zar'it
חולית|Holit
חניתה|Hanita
יד מרדכי|Yad Mordechai
יפתח|Yiftah
יראון|Yir'on
יסוד המעלה|Yesud HaMa'ala
יתד|Yated
כיסופים|Kissufim
כפר בלום|Kfar Blum
כפר גלעדי|Kfar Giladi
כפר ורדים|Kfar Vradim
כפר עזה|Kfar Aza
כרם שלום|Kerem Shalom
כרמיה|Karmia
להבות הבשן|Lehavot HaBashan
מגן|Magen
מנרה|Manara
מרגליות|Margaliot
מעיין ברוך|Ma'ayan Baruch
מפלסים|Mefalsim
משגב עם|Misgav Am
נחל עוז|Nahal Oz
ניר יצחק|Nir Yitzhak
ניר עוז|Nir Oz
ניר עם|Nir Am
נירים|Nirim
נתיב העשרה|Netiv HaAsara
סופה|Sufa
סער|Sa'ar
עין השלושה|Ein HaShlosha
עלומים|Alumim
עין זיוון|Ein Zivan
פרי גן|Pri Gan
צוחר|Tzohar
ראש הנקרה|Rosh HaNikra
רעים|Re'im
שדה אברהם|Sde Avraham
שדה נחמיה|Sde Nehemia
שלומית|Shlomit
שניר|Snir
שתולה|Shtula
תלמי אליהו|Talmei Eliyahu
תקומה|Tkuma
מג'דל שמס|Majdal Shams
מסעדה|Mas'ade
בוקעאתא|Buq'ata
עין קנייא|Ein Qiniyye
אל-רום|El Rom
מרום גולן|Merom Golan
עין זיון|Ein Zivan
קלע|Kela
אודם|Odem
נווה אטי"ב|Neve Ativ
אבשלום|Avshalom
אוהד|Ohad
אשבול|Ashbol
בית הגדי|Beit HaGadi
בני נצרים|Bnei Netzarim
ברור חיל|Bror Hayil
גבים|Gevim
גבעולים|Givolim
דקל|Dekel
זמרת|Zimrat
זיקים|Zikim
יבול|Yevul
יכיני|Yakhini
כפר מימון|Kfar Maimon
מבטחים|Mivtahim
ניר משה|Nir Moshe
ניר עקיבא|Nir Akiva
ניר ישראל|Nir Yisrael
עין הבשור|Ein HaBesor
עמיעוז|Ami'oz
שובה|Shuva
שוקדה|Shokeda
שרשרת|Sharsheret
תלמי יוסף|Talmei Yosef
תושיה|Tushia
שדה ניצן|Sde Nitzan
אורים|Urim
סעד|Sa'ad
זרועה|Zru'a
שיבולים|Shibolim
פטיש|Patish
מסלול|Maslul
גברעם|Gvar'am
מבקיעים|Mavki'im
תלמי יפה|Talmei Yafe
ברכיה|Berekhya
הודיה|Hodiya
ניצנים|Nitzanim
ניצן|Nitzan
גיאה|Ge'a
בת הדר|Bat Hadar
אורות|Orot
כוכב מיכאל|Kokhav Michael
שדה יואב|Sde Yoav
גלאון|Gal'on
חצב|Hatzav
באר גנים|Be'er Ganim
עזריקם|Azrikam
בני דרום|Bnei Darom
משואות יצחק|Mashu'ot Yitzhak
אמונים|Emunim
שתולים|Shtulim
כפר אחים|Kfar Ahim
להבים|Lehavim
עומר|Omer
מיתר|Meitar
ערערה בנגב|Ar'arat an-Naqab
חורה|Hura
תל שבע|Tel Sheva
כסייפה|Kuseife
לקיה|Lakiya
שגב שלום|Segev Shalom
נבטים|Nevatim
משאבי שדה|Mashabei Sade
רביבים|Revivim
טללים|Tlalim
שדה בוקר|Sde Boker
יטבתה|Yotvata
אליפז|Elifaz
אילות|Eilot
באר אורה|Be'er Ora
אילון|Eilon
דובב|Dovev
דישון|Dishon
כפר יובל|Kfar Yuval
נטועה|Netu'a
עבדון|Avdon
עין יעקב|Ein Ya'akov
ערב אל עראמשה|Arab al-Aramshe
צבעון|Tzivon
רמות נפתלי|Ramot Naftali
שאר ישוב|She'ar Yashuv
שומרה|Shomera
בצת|Betzet
גורנות הגליל|Granot HaGalil
כברי|Kabri
לימן|Liman
מצובה|Matzuva
סאסא|Sasa
ספסופה|Safsufa
פסוטה|Fassuta
חורפיש|Hurfeish
בית ג'ן|Beit Jann
ג'יש|Jish
מעונה|Me'ona
עין אל אסד|Ein al-Asad
פקיעין|Peki'in
כסרא סמיע|Kisra-Sumei
מג'ד אל כרום|Majd al-Krum
חצור הגלילית|Hatzor HaGlilit
טובא זנגריה|Tuba-Zangariyye
ראמה|Rameh
שבי ציון|Shavei Tzion
רגבה|Regba
בן עמי|Ben Ami
עברון|Evron
כפר מסריק|Kfar Masaryk
עין המפרץ|Ein HaMifratz
אחיהוד|Ahihud
יסעור|Yas'ur
דיר חנא|Deir Hanna
מגדל|Migdal
כנרת|Kinneret
דגניה א|Degania Alef
עין גב|Ein Gev
האון|Ha'On
עתלית|Atlit
עוספיא|Isfiya
דאלית אל כרמל|Daliyat al-Karmel
אורטל|Ortal
אלוני הבשן|Alonei HaBashan
יונתן|Yonatan
כפר חרוב|Kfar Haruv
חד נס|Had Nes
רמת מגשימים|Ramat Magshimim
אניעם|Ani'am
נוב|Nov
חספין|Haspin
בני יהודה|Bnei Yehuda
מבוא חמה|Mevo Hama
גבעת יואב|Givat Yoav
אפיק|Afik
נאות גולן|Ne'ot Golan
אלון שבות|Alon Shvut
אלקנה|Elkana
בית אל|Beit El
ברקן|Barkan
הר אדר|Har Adar
חברון|Hebron
קריית ארבע|Kiryat Arba
כוכב יעקב|Kokhav Ya'akov
כרמי צור|Karmei Tzur
מעלה שומרון|Ma'ale Shomron
עפרה|Ofra
עלי|Eli
עמנואל|Immanuel
קדומים|Kedumim
קרני שומרון|Karnei Shomron
שילה|Shilo
תקוע|Tekoa
יצהר|Yitzhar
איתמר|Itamar
אלון מורה|Elon Moreh
ברכה|Bracha
חרמש|Hermesh
מבוא דותן|Mevo Dotan
שקד|Shaked
ריחן|Reihan
אדם|Adam
גבע בנימין|Geva Binyamin
פסגות|Psagot
כוכב השחר|Kokhav HaShahar
נוקדים|Nokdim
מעלה עמוס|Ma'ale Amos
בית אריה|Beit Aryeh
נחליאל|Nahliel
טלמון|Talmon
חשמונאים|Hashmonaim
מתתיהו|Mattityahu
נעלה|Na'ale
עטרת|Ateret
בית חורון|Beit Horon
גבעון החדשה|Givon HaHadasha
מעלה מכמש|Ma'ale Mikhmas
ענתות|Anatot
קדר|Kedar
מצפה יריחו|Mitzpe Yericho
מגדל עוז|Migdal Oz
סביון|Savyon
ג'לג'וליה|Jaljulia
כפר ברא|Kafr Bara
קלנסווה|Qalansawe
פרדסיה|Pardesiya
צור יצחק|Tzur Yitzhak
צור משה|Tzur Moshe
כוכב יאיר|Kokhav Yair
באקה אל גרביה|Baqa al-Gharbiyye
ג'ת|Jatt
קציר|Katzir
עין שמר|Ein Shemer
גבעת חביבה|Givat Haviva
צור הדסה|Tzur Hadassah
קריית יערים|Kiryat Ye'arim
מוצא עילית|Motza Illit
`;

const PLACE_NAMES: Record<string, string> = {};

const INVISIBLE = /[\u200B-\u200F\u202A-\u202E\u2066-\u2069\uFEFF]/g;
const DASHES = /[\u2010-\u2015\u2212]/g;

/** NFKC, invisible direction and joiner marks removed, dashes unified, white space trimmed and collapsed. */
export function sanitizeHebrew(text: string): string {
  return text.normalize('NFKC').replace(INVISIBLE, '').replace(DASHES, '-').trim().replace(/\s+/g, ' ');
}

for (const line of TABLE.split('\n')) {
  const bar = line.indexOf('|');
  if (bar > 0) PLACE_NAMES[sanitizeHebrew(line.slice(0, bar))] = line.slice(bar + 1).trim();
}

/** The English name of an alert location, or the input unchanged when it is not in the table. */
export function translateLocation(name: string): string {
  if (!name) return name;
  const key = sanitizeHebrew(name);
  return Object.prototype.hasOwnProperty.call(PLACE_NAMES, key) ? PLACE_NAMES[key]! : name;
}

export default PLACE_NAMES;
