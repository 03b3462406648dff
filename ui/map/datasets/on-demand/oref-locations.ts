// Hebrew names of civil-defence alert areas with their English names, used to translate alert locations.
// Covers the cities and their alert zones, industrial zones, kibbutzim, moshavim, community settlements,
// Arab, Bedouin, Druze and Circassian villages, youth villages and a few sites with their own alert area,
// across Israel, the Golan and Judea and Samaria. Where the alert feed may spell a place in more than one way
// (official acronym marks, hyphens, older names) each spelling has its own row. Names not in the table pass
// through unchanged. Loaded on demand; the default export is the data, the lookups are named exports.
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
אביחיל|Avihayil
אחיטוב|Ahituv
אלישמע|Elishama
אלישיב|Elyashiv
אמץ|Ometz
בית ברל|Beit Berl
בית הלוי|Beit HaLevi
בית חרות|Beit Herut
בית ינאי|Beit Yanai
בית יצחק-שער חפר|Beit Yitzhak-Sha'ar Hefer
בית עוזיאל|Beit Uziel
בית עריף|Beit Arif
בית נחמיה|Beit Nehemia
בית חשמונאי|Beit Hashmonai
בית עובד|Beit Oved
בית אלעזרי|Beit Elazari
בית גמליאל|Beit Gamliel
בית חלקיה|Beit Hilkia
בית שקמה|Beit Shikma
בני דרור|Bnei Dror
בני ציון|Bnei Zion
בני עטרות|Bnei Atarot
בצרה|Batzra
בורגתה|Burgata
בחן|Bahan
גאולי תימן|Ge'ulei Teiman
גאולים|Ge'ulim
גבעת חיים איחוד|Givat Haim Ihud
גבעת חיים מאוחד|Givat Haim Meuhad
גבעת ברנר|Givat Brenner
גבעת השלושה|Givat HaShlosha
גבעת שפירא|Givat Shapira
גבעת כ"ח|Givat Koah
גבעתי|Givati
גן חיים|Gan Haim
גן יאשיה|Gan Yoshiya
גן שורק|Gan Sorek
גן שלמה|Gan Shlomo
גני עם|Ganei Am
גני יוחנן|Ganei Yohanan
גנות|Ganot
גנות הדר|Ganot Hadar
געש|Ga'ash
געתון|Ga'aton
גבעת ח"ן|Givat Hen
דגניה ב|Degania Bet
הדר עם|Hadar Am
העוגן|HaOgen
המעפיל|HaMa'apil
זמר|Zemer
חבצלת השרון|Havatzelet HaSharon
חגור|Hagor
חורשים|Horshim
חניאל|Haniel
חרב לאת|Herev Le'et
חופית|Hofit
חיבת ציון|Hibat Tzion
חרות|Herut
טירת יהודה|Tirat Yehuda
טל שחר|Tal Shahar
יגל|Yagel
ינוב|Yanuv
יעף|Ya'af
ירחיב|Yarhiv
ירקונה|Yarkona
כפר ביל"ו|Kfar Bilu
כפר הס|Kfar Hess
כפר הנגיד|Kfar HaNagid
כפר הרא"ה|Kfar HaRoeh
כפר ויתקין|Kfar Vitkin
כפר חיים|Kfar Haim
כפר ידידיה|Kfar Yedidia
כפר מל"ל|Kfar Malal
כפר סירקין|Kfar Sirkin
כפר נטר|Kfar Netter
כפר אביב|Kfar Aviv
כפר אוריה|Kfar Uria
כפר ברוך|Kfar Baruch
כפר גליקסון|Kfar Glikson
כפר דניאל|Kfar Daniel
כפר הרי"ף|Kfar HaRif
כפר ורבורג|Kfar Warburg
כפר חב"ד|Kfar Chabad
כפר טרומן|Kfar Truman
כפר מנחם|Kfar Menahem
כפר מרדכי|Kfar Mordechai
כפר סילבר|Kfar Silver
כפר פינס|Kfar Pines
כפר קיש|Kfar Kisch
כפר רות|Kfar Rut
כפר שמואל|Kfar Shmuel
כפר תבור|Kfar Tavor
כפר יהושע|Kfar Yehoshua
כפר ביאליק|Kfar Bialik
כפר החורש|Kfar HaHoresh
כפר המכבי|Kfar HaMaccabi
כפר חסידים א'|Kfar Hasidim Alef
כפר חסידים ב'|Kfar Hasidim Bet
כפר כנא|Kafr Kanna
כפר מנדא|Kafr Manda
כפר יאסיף|Kafr Yasif
כפר קרע|Kafr Qara
כפר הנשיא|Kfar HaNassi
כפר סאלד|Kfar Szold
כפר רופין|Kfar Ruppin
כפר חיטים|Kfar Hittim
כפר זיתים|Kfar Zeitim
כפר שמאי|Kfar Shammai
כפר חושן|Kfar Hoshen
כפר עציון|Kfar Etzion
כפר אדומים|Kfar Adumim
כפר תפוח|Kfar Tapuach
כפר כמא|Kafr Kama
כפר גלים|Kfar Galim
כפר האורנים|Kfar HaOranim
כפר גדעון|Kfar Gideon
כרם בן זמרה|Kerem Ben Zimra
כרם מהר"ל|Kerem Maharal
כרמי יוסף|Karmei Yosef
לוזית|Luzit
לכיש|Lachish
מבוא ביתר|Mevo Beitar
מבוא חורון|Mevo Horon
מבוא מודיעים|Mevo Modi'im
מגשימים|Magshimim
מזור|Mazor
מחסיה|Mahseya
מכמורת|Mikhmoret
מעברות|Ma'abarot
משמר השרון|Mishmar HaSharon
משמר השבעה|Mishmar HaShiv'a
משמר דוד|Mishmar David
משמר איילון|Mishmar Ayalon
משמר העמק|Mishmar HaEmek
משמר הנגב|Mishmar HaNegev
משמר הירדן|Mishmar HaYarden
משמרת|Mishmeret
מצליח|Matzliah
מתן|Matan
נווה ימין|Neve Yamin
נווה ירק|Neve Yarak
נווה אילן|Neve Ilan
נווה שלום|Neve Shalom
נווה מבטח|Neve Mivtah
נחלים|Nehalim
נחשונים|Nahshonim
נחשון|Nahshon
ניר אליהו|Nir Eliyahu
ניר צבי|Nir Tzvi
ניר גלים|Nir Galim
ניר בנים|Nir Banim
ניר ח"ן|Nir Hen
נען|Na'an
נצר סרני|Netzer Sereni
נתיב הל"ה|Netiv HaLamed-Heh
נס הרים|Nes Harim
עין ורד|Ein Vered
עין שריד|Ein Sarid
עין החורש|Ein HaHoresh
עין כרמל|Ein Carmel
עין איילה|Ein Ayala
עין הוד|Ein Hod
עין צורים|Ein Tzurim
עין חרוד איחוד|Ein Harod Ihud
עין חרוד מאוחד|Ein Harod Meuhad
עין דור|Ein Dor
עין הנצי"ב|Ein HaNetziv
עין גדי|Ein Gedi
עין יהב|Ein Yahav
עין תמר|Ein Tamar
עין בוקק|Ein Bokek
עין חצבה|Ein Hatzeva
עין העמק|Ein HaEmek
עין השופט|Ein HaShofet
עין מאהל|Ein Mahil
עזריה|Azaria
עזריאל|Azriel
עדנים|Adanim
עינת|Einat
עלמה|Alma
עמקה|Amka
פורת|Porat
פדיה|Pedaya
צופית|Tzofit
צור נתן|Tzur Natan
קדרון|Kidron
קלחים|Kelahim
קבוצת יבנה|Kvutzat Yavne
רמות השבים|Ramot HaShavim
רמת הכובש|Ramat HaKovesh
רמת רזיאל|Ramat Raziel
רמת רחל|Ramat Rachel
רמת צבי|Ramat Tzvi
רמת דוד|Ramat David
רמת יוחנן|Ramat Yohanan
רבדים|Revadim
רבבה|Revava
רגבים|Regavim
רחוב|Rehov
רינתיה|Rinatya
שדה ורבורג|Sde Warburg
שדה עוזיהו|Sde Uziyahu
שדה משה|Sde Moshe
שדה אליעזר|Sde Eliezer
שדה יעקב|Sde Ya'akov
שדה אליהו|Sde Eliyahu
שדה נחום|Sde Nahum
שדה דוד|Sde David
שדי תרומות|Sdei Trumot
שורש|Shoresh
שדות מיכה|Sdot Micha
שדות ים|Sdot Yam
שואבה|Sho'eva
שפיים|Shefayim
שער אפרים|Sha'ar Efraim
שער העמקים|Sha'ar HaAmakim
שער הגולן|Sha'ar HaGolan
שערי תקווה|Sha'arei Tikva
תל יצחק|Tel Yitzhak
תנובות|Tnuvot
תלמי בילו|Talmei Bilu
תלמי יחיאל|Talmei Yehiel
תירוש|Tirosh
תרום|Tarum
זיתן|Zeitan
צפריה|Tzafria
בארות יצחק|Be'erot Yitzhak
בארותיים|Be'erotayim
בת חפר|Bat Hefer
בת שלמה|Bat Shlomo
עמיקם|Amikam
גבע כרמל|Geva Carmel
דור|Dor
נחשולים|Nahsholim
הבונים|HaBonim
מעגן מיכאל|Ma'agan Michael
ג'סר א-זרקא|Jisr az-Zarqa
פוריידיס|Fureidis
קיסריה|Caesarea
גבעת עדה|Givat Ada
עופר|Ofer
בית אורן|Beit Oren
יגור|Yagur
רכסים|Rekhasim
אעבלין|I'billin
בסמת טבעון|Basmat Tab'un
זרזיר|Zarzir
כעביה-טבאש-חג'אג'רה|Ka'abiyye-Tabbash-Hajajre
טורעאן|Tur'an
עילוט|Ilut
יפיע|Yafa an-Naseriyye
משהד|Mashhad
ריינה|Reineh
דבוריה|Daburiyya
אכסאל|Iksal
ערערה|Ar'ara
מעלה עירון|Ma'ale Iron
בסמה|Basma
ירכא|Yarka
ג'ולס|Julis
אבו סנאן|Abu Snan
ג'דיידה-מכר|Judeide-Maker
שעב|Sha'ab
כאבול|Kabul
נחף|Nahf
סאג'ור|Sajur
עילבון|Eilabun
מע'אר|Maghar
בועיינה-נוג'ידאת|Bu'eine Nujeidat
עוזייר|Uzeir
שבלי-אום אל-גנם|Shibli-Umm al-Ghanam
אבירים|Avirim
אבני איתן|Avnei Eitan
אלוני אבא|Alonei Abba
אלון הגליל|Alon HaGalil
אמירים|Amirim
אמנון|Amnon
אפיקים|Afikim
ארבל|Arbel
אשדות יעקב איחוד|Ashdot Ya'akov Ihud
אשדות יעקב מאוחד|Ashdot Ya'akov Meuhad
בית זרע|Beit Zera
בית קשת|Beit Keshet
בית שערים|Beit She'arim
בית רימון|Beit Rimon
בית אלפא|Beit Alfa
בית השיטה|Beit HaShita
בית יוסף|Beit Yosef
בית לחם הגלילית|Beit Lehem HaGlilit
בית העמק|Beit HaEmek
בוסתן הגליל|Bustan HaGalil
ביריה|Biriya
גבעת אבני|Givat Avni
גונן|Gonen
גדות|Gadot
גזית|Gazit
גבע|Geva
גינוסר|Ginosar
גשר|Gesher
דבורה|Dvora
הושעיה|Hoshaya
הזורעים|HaZor'im
הילה|Hila
הררית|Hararit
חולתה|Hulata
חזון|Hazon
חמדיה|Hamadia
חנתון|Hannaton
חפציבה|Heftziba
טל-אל|Tal-El
טפחות|Tefahot
יובל|Yuval
יודפת|Yodfat
יחיעם|Yehiam
יבנאל|Yavne'el
כדורי|Kaduri
כחל|Kahal
כליל|Klil
כמון|Kamon
כישור|Kishor
כורזים|Korazim
לבון|Lavon
לביא|Lavi
לוטם|Lotem
לפידות|Lapidot
לוחמי הגטאות|Lohamei HaGeta'ot
מורן|Moran
מנות|Manot
מירון|Meron
מכמנים|Mikhmanim
מלכיה|Malkia
מעלה גמלא|Ma'ale Gamla
מצפה נטופה|Mitzpe Netofa
מצפה אביב|Mitzpe Aviv
מרחביה|Merhavia
מסדה|Massada
מעגן|Ma'agan
מורשת|Moreshet
נאות מרדכי|Ne'ot Mordechai
נוה זיו|Neve Ziv
נתיב השיירה|Netiv HaShayara
עמיעד|Ami'ad
עמוקה|Amuka
עמיר|Amir
עצמון שגב|Atzmon Segev
פרוד|Parod
רקפת|Rakefet
שזור|Shezor
שומרת|Shomrat
שלוחות|Shluhot
שמיר|Shamir
תובל|Tuval
תל עדשים|Tel Adashim
תל קציר|Tel Katzir
תל חי|Tel Hai
אשרת|Ashrat
צורית|Tzurit
גילון|Gilon
יעד|Ya'ad
שכניה|Shekhanya
יזרעאל|Yizre'el
נהלל|Nahalal
יקנעם המושבה|Yokneam HaMoshava
מדרך עוז|Midrakh Oz
מגידו|Megiddo
גלעד|Gal'ed
רמות מנשה|Ramot Menashe
הזורע|HaZore'a
דליה|Daliya
גבעת עוז|Givat Oz
ברק|Barak
גדעונה|Gid'ona
מלאה|Mele'a
תל יוסף|Tel Yosef
גן נר|Gan Ner
מגן שאול|Magen Shaul
רם און|Ram On
מיטב|Meitav
אביטל|Avital
פרזון|Perazon
מולדת|Moledet
ירדנה|Yardena
מעוז חיים|Ma'oz Haim
נווה איתן|Neve Eitan
טירת צבי|Tirat Tzvi
רשפים|Reshafim
נווה אור|Neve Ur
מחולה|Mehola
שדמות מחולה|Shadmot Mehola
אלי עד|Eli Al
גשור|Geshur
כנף|Kanaf
מיצר|Meitzar
נטור|Natur
קדמת צבי|Kidmat Tzvi
קשת|Keshet
רמות|Ramot
שעל|Sha'al
נמרוד|Nimrod
אשלים|Ashalim
באר מילכה|Be'er Milka
הר עמשא|Har Amasa
חצבה|Hatzeva
חצרים|Hatzerim
כמהין|Kmehin
כרמים|Karmim
להב|Lahav
מדרשת בן גוריון|Midreshet Ben-Gurion
מרחב עם|Merhav Am
ניצנה|Nitzana
עזוז|Ezuz
פארן|Paran
צוקים|Tzukim
צופר|Tzofar
ספיר|Sapir
עידן|Idan
נאות הכיכר|Ne'ot HaKikar
קטורה|Ketura
גרופית|Grofit
לוטן|Lotan
סמר|Samar
יהל|Yahel
שחרות|Shaharut
קציעות|Ktzi'ot
כרמית|Karmit
שומריה|Shomriya
סנסנה|Sansana
תאשור|Te'ashur
נגבה|Negba
חלץ|Heletz
דורות|Dorot
רוחמה|Ruhama
נווה זוהר|Neve Zohar
בני ראם|Bnei Re'em
גבעת ישעיהו|Givat Yeshayahu
זבדיאל|Zavdiel
חצור אשדוד|Hatzor Ashdod
נועם|No'am
עוזה|Uza
סגולה|Sgula
קוממיות|Komemiyut
זרחיה|Zrahia
שלווה|Shalva
מנוחה|Menuha
נהורה|Nehora
אחוזם|Ahuzam
זוהר|Zohar
אבן שמואל|Even Shmuel
נוגה|Noga
תלמים|Tlamim
גן הדרום|Gan HaDarom
יד בנימין|Yad Binyamin
משגב דב|Misgav Dov
כנות|Kanot
חפץ חיים|Hafetz Haim
יסודות|Yesodot
גני טל|Ganei Tal
נצר חזני|Netzer Hazani
פלמחים|Palmachim
עשרת|Aseret
שדמה|Shdema
אבן ספיר|Even Sapir
אורה|Ora
עמינדב|Aminadav
בית זית|Beit Zayit
קריית ענבים|Kiryat Anavim
מעלה החמישה|Ma'ale HaHamisha
בית נקופה|Beit Nekofa
בר גיורא|Bar Giora
מטע|Mata
צובה|Tzuba
אשתאול|Eshtaol
זכריה|Zekharia
ישעי|Yish'i
צלפון|Tzelafon
תעוז|Ta'oz
נחם|Naham
בקוע|Bekoa
גיזו|Gizo
הראל|Harel
מסילת ציון|Mesilat Tzion
נחושה|Nehusha
אביעזר|Avi'ezer
צפרירים|Tzafririm
עגור|Agur
שריגים (לי-און)|Srigim (Li-On)
אדרת|Aderet
רוגלית|Rogelit
בית גוברין|Beit Guvrin
גפן|Gefen
זנוח|Zanoah
אדורה|Adora
אלעזר|Elazar
בת עין|Bat Ayin
בית חגי|Beit Hagai
חלמיש|Halamish
יקיר|Yakir
מגדלים|Migdalim
מעלה אפרים|Ma'ale Efraim
מעלה לבונה|Ma'ale Levona
נופים|Nofim
עלמון|Almon
עתניאל|Otniel
פדואל|Peduel
פני חבר|Pnei Hever
קרית נטפים|Kiryat Netafim
רחלים|Rehelim
שבי שומרון|Shavei Shomron
סוסיא|Susya
כרמל|Carmel
מעון|Maon
שמעה|Shim'a
טנא|Tene Omarim
עשהאל|Asa'el
אספר|Asfar
אלון|Alon
אלמוג|Almog
בית הערבה|Beit HaArava
ורד יריחו|Vered Yeriho
ייטב|Yitav
נעמה|Na'ama
נתיב הגדוד|Netiv HaGdud
פצאל|Petzael
תומר|Tomer
גלגל|Gilgal
מכורה|Mekhora
חמרה|Hamra
בקעות|Bik'ot
רועי|Ro'i
ארגמן|Argaman
משכיות|Maskiot
מסואה|Massua
קליה|Kalia
מצפה שלם|Mitzpe Shalem
חיננית|Hinanit
טל מנשה|Tal Menashe
סלעית|Sal'it
צופים|Tzufim
עץ אפרים|Etz Efraim
ברוכין|Bruchin
עלי זהב|Alei Zahav
לשם|Leshem
נריה|Neria
דולב|Dolev
שילת|Shilat
לפיד|Lapid
רימונים|Rimonim
נופי פרת|Nofei Prat
נווה דניאל|Neve Daniel
ראש צורים|Rosh Tzurim
הר גילה|Har Gilo
בית יתיר|Beit Yatir
ביר הדאג'|Bir Hadaj
אבו קרינאת|Abu Qrenat
אבו תלול|Abu Tlul
מולדה|Molada
קסר א-סר|Qasr al-Sir
תראבין א-צאנע|Tarabin al-Sana
אום בטין|Umm Batin
דריג'את|Drijat
כחלה|Kukhleh
מכחול|Makhul
אל סייד|al-Sayyid
יקום|Yakum
רשפון|Rishpon
חרוצים|Harutzim
אודים|Udim
בית יהושע|Beit Yehoshua
נורדיה|Nordia
עולש|Olesh
נירית|Nirit
גמזו|Gimzo
חדיד|Hadid
שעלבים|Sha'alvim
נוף איילון|Nof Ayalon
גזר|Gezer
פתחיה|Petahya
ישרש|Yashresh
רמות מאיר|Ramot Meir
סתריה|Sitriya
עיינות|Ayanot
בית חנן|Beit Hanan
גאליה|Galia
יד חנה|Yad Hanna
כפר יעבץ|Kfar Ya'avetz
נעורים|Ne'urim
בת חן|Bat Hen
צוקי ים|Tzukei Yam
אליכין|Elyakhin
כפר מונש|Kfar Monash
ניצני עוז|Nitzanei Oz
חגלה|Hogla
מצר|Metzer
מגל|Magal
מי עמי|Mei Ami
גן שמואל|Gan Shmuel
להבות חביבה|Lehavot Haviva
מענית|Ma'anit
עין עירון|Ein Iron
גבעת ניל"י|Givat Nili
אליקים|Elyakim
תלמי אלעזר|Talmei Elazar
מאור|Ma'or
שדה יצחק|Sde Yitzhak
ברקאי|Barkai
אביאל|Aviel
אום אל קוטוף|Umm al-Qutuf
מייסר|Meiser
מעאוויה|Mu'awiya
סאלם|Salem
ברטעה|Barta'a
עין א-סהלה|Ein as-Sahla
זלפה|Zalafa
מוקייבלה|Muqeible
נין|Nein
נאעורה|Na'ura
סולם|Sulam
כפר מצר|Kafr Misr
דחי|Dahi
צרופה|Tzrufa
מגדים|Megadim
נווה ים|Neve Yam
ניר עציון|Nir Etzion
בית חנניה|Beit Hananya
אלוני יצחק|Alonei Yitzhak
אדירים|Adirim
אומן|Omen
אלון תבור|Alon Tavor
גבת|Gvat
גניגר|Ginegar
הסוללים|HaSolelim
הרדוף|Harduf
יפעת|Yifat
מזרע|Mizra
נופית|Nofit
עדי|Adi
שמשית|Shimshit
תמרת|Timrat
ציפורי|Tzippori
שדמות דבורה|Sdemot Dvora
אילניה|Ilaniya
מצפה|Mitzpe
כנרת מושבה|Kinneret Moshava
כנרת קבוצה|Kinneret Kvutza
פוריה עילית|Poria Illit
פוריה כפר עבודה|Poria Kfar Avoda
פוריה נווה עובד|Poria Neve Oved
רומאנה|Rumana
רומת הייב|Rumat al-Heib
אשבל|Eshbal
קורנית|Kornit
מנוף|Manof
שורשים|Shorashim
פלך|Pelekh
צביה|Tzviya
אבטליון|Avtalyon
כמאנה|Kamane
סלאמה|Salameh
חוסנייה|Husniyya
מנשייה זבדה|Manshiyat Zabda
צלמון|Tzalmon
חרשים|Harashim
דלתון|Dalton
ריחאניה|Rehaniya
אור הגנוז|Or HaGanuz
עין זיתים|Ein Zeitim
בר יוחאי|Bar Yohai
שפר|Shefer
מחניים|Mahanayim
מתת|Matat
גיתה|Gita
יאנוח-ג'ת|Yanuh-Jat
צוריאל|Tzuriel
חוסן|Hosen
מעיליא|Mi'ilya
נס עמים|Nes Amim
מזרעה|Mazra'a
אפק|Afek
שגור|Shaghur
אמציה|Amatzia
שקף|Shekef
עוצם|Otzem
גבעות בר|Givot Bar
כרמי קטיף|Karmei Katif
צאלים|Tze'elim
גילת|Gilat
שדה צבי|Sde Tzvi
רנן|Ranen
תדהר|Tidhar
מלילות|Melilot
ברוש|Brosh
שבי דרום|Shavei Darom
צרעה|Tzora
כפר זוהרים|Kfar Zoharim
נווה מיכאל|Neve Michael
נווה חריף|Neve Harif
נאות סמדר|Ne'ot Smadar
שיטים|Shitim
מצוקי דרגות|Metzokei Dragot
מבואות יריחו|Mevo'ot Yeriho
יפית|Yafit
אבני חפץ|Avnei Hefetz
עינב|Einav
עופרים|Ofarim
שבות רחל|Shvut Rachel
נגוהות|Negohot
עין נקובא|Ein Naqquba
עין ראפה|Ein Rafa
אזור תעשייה ברקן|Barkan Industrial Zone
אזור תעשייה אריאל|Ariel Industrial Zone
מישור אדומים|Mishor Adumim
אזור תעשייה שער בנימין|Sha'ar Binyamin Industrial Zone
אזור תעשייה עידן הנגב|Idan HaNegev Industrial Zone
מישור רותם|Mishor Rotem
נאות חובב|Ne'ot Hovav
אזור תעשייה תרדיון|Tradion Industrial Park
אזור תעשייה תפן|Tefen Industrial Park
אזור תעשייה בר לב|Bar-Lev Industrial Park
אזור תעשייה מילואות|Milu'ot Industrial Zone
אזור תעשייה ציפורית|Tzipporit Industrial Zone
אזור תעשייה הר טוב|Har Tuv Industrial Zone
אזור תעשייה אלון תבור|Alon Tavor Industrial Zone
אזור תעשייה קיסריה|Caesarea Industrial Park
אזור תעשייה עמק חפר|Emek Hefer Industrial Park
אזור תעשייה חבל מודיעין|Hevel Modi'in Industrial Park
אזור תעשייה כנות|Kanot Industrial Zone
אזור תעשייה באר טוביה|Be'er Tuvia Industrial Zone
אזור תעשייה עטרות|Atarot Industrial Zone
אזור תעשייה נשר - רמלה|Nesher - Ramla Industrial Zone
אזור תעשייה צפוני - אשקלון|Ashkelon Northern Industrial Zone
אזור תעשייה דרומי - אשקלון|Ashkelon Southern Industrial Zone
אזור תעשייה עמק שרה|Emek Sara Industrial Zone
אזור תעשייה קריית גת|Kiryat Gat Industrial Zone
אזור תעשייה כרמיאל|Karmiel Industrial Zone
אזור תעשייה מגדל העמק|Migdal HaEmek Industrial Zone
אזור תעשייה צמח|Tzemah Industrial Zone
צמח|Tzemah
אזור תעשייה דימונה|Dimona Industrial Zone
ואדי אל נעם|Wadi al-Na'am
אל פורעה|al-Fura'a
אום מתנאן|Umm Mitnan
ביר אל חמאם|Bir al-Hamam
ח'ירבת זבאלה|Khirbet Zubala
קודייראת א-צאנע|Qudeirat al-Sana
אבו רקייק|Abu Rqayyiq
אל עזאזמה|al-Azazme
אחיעזר|Ahi'ezer
גינתון|Ginaton
בן שמן|Ben Shemen
כפר הנוער בן שמן|Ben Shemen Youth Village
חולדה|Hulda
כפר בן נון|Kfar Ben Nun
לטרון|Latrun
יד רמב"ם|Yad Rambam
גני הדר|Ganei Hadar
קבוצת שילר|Kvutzat Shiller
גיבתון|Gibton
גבעת וושינגטון|Givat Washington
חמד|Hemed
כפר אז"ר|Kfar Azar
גני יהודה|Ganei Yehuda
חוואלד|Khawaled
ביר אל-מכסור|Bir al-Maksur
כאוכב אבו אל-היג'א|Kaukab Abu al-Hija
ערב אל-נעים|Arab al-Na'im
ראס עלי|Ras Ali
שייח' דנון|Sheikh Danun
אבטין|Ibtin
ואדי חמאם|Wadi Hamam
ע'ג'ר|Ghajar
רתמים|Retamim
קדש ברנע|Kadesh Barnea
בית קמה|Beit Kama
דביר|Dvir
שובל|Shoval
אשל הנשיא|Eshel HaNasi
מעגלים|Ma'aglim
תפרח|Tifrah
ישע|Yesha
חוקוק|Hukok
כפר חנניה|Kfar Hananya
אליפלט|Elifelet
יובלים|Yuvalim
אחוזת ברק|Ahuzat Barak
בלפוריה|Balfouria
גדיש|Gadish
נורית|Nurit
מעלה גלבוע|Ma'ale Gilboa
מירב|Meirav
תל תאומים|Tel Teomim
ניר דוד|Nir David
מסילות|Mesilot
חמדת|Hemdat
כפר יחזקאל|Kfar Yehezkel
שריד|Sarid
מנחמיה|Menahemia
שרונה|Sharona
אושה|Usha
אלמגור|Almagor
בית מאיר|Beit Meir
כסלון|Kislon
גבעת יערים|Givat Ye'arim
יד השמונה|Yad HaShmona
גיתית|Gitit
רותם|Rotem
אלומות|Alumot
בית ניר|Beit Nir
גת|Gat
דברת|Dovrat
החותרים|HaHotrim
מעיין צבי|Ma'ayan Tzvi
ערוגות|Arugot
אביגדור|Avigdor
אחיסמך|Ahisamakh
בית עזרא|Beit Ezra
בן זכאי|Ben Zakai
ברקת|Bareket
יושיביה|Yoshivia
מרכז שפירא|Merkaz Shapira
נחלה|Nahala
רווחה|Revaha
שחר|Shahar
שפיר|Shafir
תימורים|Timorim
קדמה|Kedma
שדי חמד|Sdei Hemed
אייל|Eyal
כפר מעש|Kfar Ma'as
ביצרון|Bitzaron
ורדון|Vardon
אליאב|Eliav
יערה|Ya'ara
קדרים|Kadarim
שדה אילן|Sde Ilan
תלם|Telem
אבנת|Avnat
אזור תעשייה מבוא כרמל|Mevo Carmel Industrial Park
אזור תעשייה קצרין|Katzrin Industrial Zone
אזור תעשייה רמת דלתון|Ramat Dalton Industrial Zone
ירדה|Yarda
תפן|Tefen
אשחר|Eshhar
גן השומרון|Gan HaShomron
ביתן אהרן|Bitan Aharon
נטף|Nataf
נווה|Naveh
אחווה|Ahva
אלומה|Aluma
איתן|Eitan
יד נתן|Yad Natan
ינון|Yinon
עזר|Ezer
בני דקלים|Bnei Dekalim
משען|Mash'en
בטחה|Bitha
מבועים|Mabu'im
פעמי תש"ז|Pa'amei Tashaz
דבירה|Dvira
חלוצה|Halutza
עיר אובות|Ir Ovot
אשכולות|Eshkolot
שני|Shani
נטעים|Neta'im
בניה|Bnaya
בית רבן|Beit Raban
מישר|Meishar
צופיה|Tzofiya
יציץ|Yatzitz
נופך|Nofekh
גת רימון|Gat Rimon
כרם בן שמן|Kerem Ben Shemen
מקווה ישראל|Mikveh Israel
כפר הנוער הדתי|Kfar HaNoar HaDati
מבואות ים|Mevo'ot Yam
מדרשת רופין|Midreshet Ruppin
שושנת העמקים|Shoshanat HaAmakim
משמרות|Mishmarot
שער מנשה|Sha'ar Menashe
מצפה אילן|Mitzpe Ilan
צור יגאל|Tzur Yigal
ארסוף|Arsuf
עין חוד|Ein Hawd
מאיר שפיה|Meir Shfeya
ימין אורד|Yemin Orde
רמת השופט|Ramat HaShofet
היוגב|HaYogev
גבעת אלה|Givat Ela
בית זייד|Beit Zeid
ניר יפה|Nir Yafe
רוויה|Revaya
הודיות|Hodayot
כלנית|Kalanit
לבנים|Livnim
מסד|Massad
רביד|Ravid
כדיתה|Kadita
כרכום|Karkom
חלוץ|Halutz
מעלה צביה|Ma'ale Tzviya
פקיעין חדשה|Peki'in HaHadasha
דייר אל אסד|Deir al-Asad
בענה|Bi'ina
מוסמוס|Musmus
מושירפה|Musheirifa
ביאדה|Bayada
דייר ראפאת|Deir Rafat
נילי|Nili
עמיחי|Amichai
רמת טראמפ|Trump Heights
חמת גדר|Hamat Gader
מצדה|Masada
מיצד|Metzad
מצדות יהודה|Metzadot Yehuda
נווה צוף|Neve Tzuf
גוש חלב|Jish (Gush Halav)
אזור תעשייה שחורת|Shahoret Industrial Zone
אזור תעשייה עד הלום|Ad Halom Industrial Zone
אזור תעשייה קדמת גליל|Kadmat Galil Industrial Zone
דוב"ב|Dovev
תלמי ביל"ו|Talmei Bilu
אומץ|Ometz
שדי אברהם|Sde Avraham
נעמ"ה|Na'ama
מצפה אבי"ב|Mitzpe Aviv
בסמ"ה|Basma
גיניגר|Ginegar
נווה זיו|Neve Ziv
קריית נטפים|Kiryat Netafim
סוסיה|Susya
דגניה א'|Degania Alef
דגניה ב'|Degania Bet
בירייה|Biriya
עספיא|Isfiya
דייר חנא|Deir Hanna
כסיפה|Kuseife
חפצי-בה|Heftziba
ג'ש|Jish
מגאר|Maghar
סלמה|Salameh
מועאוויה|Mu'awiya
ח'ואלד|Khawaled
טובא-זנגריה|Tuba-Zangariyye
כסרא-סמיע|Kisra-Sumei
מג'ד אל-כרום|Majd al-Krum
באקה אל-גרביה|Baqa al-Gharbiyye
אום אל-פחם|Umm al-Fahm
דאלית אל-כרמל|Daliyat al-Karmel
עין אל-אסד|Ein al-Asad
ערערה-בנגב|Ar'arat an-Naqab
שגב-שלום|Segev Shalom
אום אל-קוטוף|Umm al-Qutuf
חצור-אשדוד|Hatzor Ashdod
רם-און|Ram On
חד-נס|Had Nes
חיפה - מפרץ|Haifa - Bay
אשדוד - אזור תעשייה צפוני|Ashdod - Northern Industrial Zone
הדסים|Hadassim
הכפר הירוק|Kfar HaYarok
הר ברכה|Har Bracha
שבלי|Shibli
אום אל-גנם|Umm al-Ghanam
כעביה|Ka'abiyye
אזור תעשייה אפק ולב הארץ|Afek and Lev HaAretz Industrial Zone
אזור תעשייה חצור הגלילית|Hatzor HaGlilit Industrial Zone
אזור תעשייה טירת כרמל|Tirat Carmel Industrial Zone
אזור תעשייה יקנעם עילית|Yokneam Illit Industrial Zone
אזור תעשייה צ.ח.ר|Tzahar Industrial Zone
אזור תעשייה בר-לב|Bar-Lev Industrial Park
כרם ביבנה|Kerem B'Yavne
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
