/*
 * Finds the text of an interface label for the current language by searching constant tables held
 * in memory. English, Russian, German, Chinese and Korean share one table with a column each,
 * while Spanish, Portuguese, French and Ukrainian each have a list that may leave ids out. A
 * lookup tries the language's separate list first, then the row in the shared table, where the
 * language's column or else the English one supplies the text. The language is read from the
 * options on each call, so nothing here has to be reset when it changes.
 */
#include "Menu/myMessages.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "Menu/myOptions.h"

namespace {

using M = myMessages;

// Every id's English text and, where the id has them, its Russian, German, Chinese and Korean
// texts; null where a language shows the English one.
struct MainText {
  // The key GetString searches by. The search stops at the first match, so a second row with the
  // same id would never be shown; the order of the rows has no other effect.
  int id;
  // Must be set in every row: mainText returns it unchecked as its last resort, and GetString
  // builds a std::string from the result, which must not be done from a null pointer.
  const char* en;
  // Null here and in the next three fields marks a missing translation. An empty string does not:
  // mainText tests the pointer alone and would return the empty text as it stands.
  const char* ru;
  const char* de;
  const char* ch;
  const char* kr;
};

// A text of one of the languages kept in a table of their own.
struct OwnText {
  int id;
  // Must not be null, since separateText turns it into a string_view, which reads up to the
  // terminating zero. An empty text has the same effect as a missing row, because GetString takes
  // an empty view to mean that nothing was found.
  const char* text;
};

// An id needs a row here even if the separate lists have it, because the five languages of this
// table find it nowhere else and would get "Unknown". For MES_Sound the German cell is null, so
// German shows "Sound" while Russian shows its own word.
constexpr MainText kMain[] = {
    {M::MES_Multiplayer, "Multiplayer", "Мультиплеер", nullptr, "多人游戏", "멀티플레이"},
    {M::MES_Help, "Help", "Помощь", "Hilfe", "帮助", "도움말"},
    {M::MES_Missions, "Missions", "Миссии", "Missionen", "任务", "미션"},
    {M::MES_Options, "Options", "Настройки", "Optionen", "选项", "설정"},
    {M::MES_Sign_in, "Sign in", "Войти", "Anmelden", "登录", "로그인"},
    {M::MES_Sign_out, "Sign out", "Выйти", "Abmelden", "退出登录", "로그아웃"},
    {M::MES_Not_available, "Not available", "Недоступно", "Nicht verfügbar", "不可用",
     "사용할 수 없음"},
    {M::MES_Sound, "Sound", "Звук", nullptr, "音效", "효과음"},
    {M::MES_Music, "Music", "Музыка", nullptr, "音乐", "음악"},
    {M::MES_AntiAliasing, "AntiAliasing", "Сглаживание", "Kantenglättung", "抗锯齿",
     "안티에일리어싱"},
    {M::MES_Mouse_Sensitivity, "Mouse Sensitivity", "Чувствительность мыши", "Mausempfindlichkeit",
     "鼠标灵敏度", "마우스 감도"},
    {M::MES_Download_maps, "Download maps", "Скачать карты", "Karten herunterladen", nullptr,
     "맵 다운로드"},
    {M::MES_One_columns_for_small_screens, "One columns (for small screens)",
     "Одна колонка (для маленьких экранов)", "Eine Spalte (für kleine Bildschirme)",
     "单列 (适用于小屏幕)", "한 열 (작은 화면용)"},
    {M::MES_Ready, "Ready", "Готов", "Bereit", "准备", "준비"},
    {M::MES_Download, "Download", "Скачать", "Herunterladen", "下载", "다운로드"},
    {M::MES_Back, "Back", "Назад", "Zurück", "返回", "뒤로"},
    {M::MES_Load, "Load", "Загрузить", "Laden", "读取", "불러오기"},
    {M::MES_Save, "Save", "Сохранить", "Speichern", "保存", "저장"},
    {M::MES_New, "New", "Новая игра", "Neues Spiel", "新游戏", "새 게임"},
    {M::MES_Continue, "Continue", "Продолжить", "Fortsetzen", "继续", "계속"},
    {M::MES_Exit, "Exit", "Выход", "Beenden", "退出", "나가기"},
    {M::MES_Skirmish, "Skirmish", "Схватка", "Gefecht", "遭遇战", "스커미시"},
    {M::MES_Start, "Start", "Начать", nullptr, "开始", "시작"},
    {M::MES_Difficulty, "Difficulty", "Сложность", "Schwierigkeitsgrad", "难度", "난이도"},
    {M::MES_Campaing, "Campaign", "Кампания", "Kampagne", "战役", "캠페인"},
    {M::MES_ReloadMaps, "Reload maps", "Перезагрузить карты", "Karten neu laden", nullptr,
     "맵 다시 불러오기"},
    {M::MES_MARKET, "weapons arsenal", "арсенал оружия", "Waffenarsenal", "武器库", "무기고"},
    {M::MES_LimitSuperweapon, "Superweapon Limit Exceeded.", "Превышен лимит супероружия.",
     "Superwaffenlimit überschritten.", "超级武器数量超出上限.", "초강력 무기 한도 초과."},
    {M::MES_Get, "Get", "Получить", "Abholen", "领取", "받기"},
    {M::MES_Join, "Join", "Присоединиться", "Beitreten", "加入", "참가"},
    {M::MES_Resign, "Resign", "Сдаться", "Aufgeben", "投降", "항복"},
    {M::MES_View, "View", "Смотреть", nullptr, "观战", "관전"},
    {M::MES_Create, "Create", "Создать", nullptr, "创建", "만들기"},
    {M::MES_Aliance, "Aliance", "Альянс", nullptr, "联盟", "동맹"},
    {M::MES_USSR, "USSR", "СССР", nullptr, "苏联", "소련"},
    {M::MES_ShowAgain, "Show again", "Показывать снова", nullptr, "再次显示", "다시 표시"},
    {M::MES_AutomaticSigIN, "Automatic SigIn", "Автоматический вход", nullptr, "自动登录",
     "자동 로그인"},
    {M::MES_OK, "OK", nullptr, nullptr, "好的", nullptr},
    {M::MES_SKIRMIS_USSR, "computer play for USSR", "компьютер играет за СССР", nullptr,
     "电脑控制苏联", "컴퓨터가 소련으로 플레이"},
    {M::MES_Sandbox, "Sandbox", "Песочница", nullptr, nullptr, nullptr},
    {M::MES_Steam, "Please vote for us on steam greenlight",
     "Пожалуйста, проголосуйте за нас в Steam Greenlight", nullptr, nullptr, nullptr},
    {M::MES_PlayWithNON, "Play with NON", nullptr, nullptr, nullptr, nullptr},
    {M::MES_Share, "Share +1 item", nullptr, nullptr, nullptr, nullptr},
    {M::MES_WELCOME, "Welcome", "Добро пожаловать", nullptr, nullptr, nullptr},
    {M::MES_Research, "Research completed", "Исследование завершено", nullptr, nullptr, nullptr},
    {M::MES_DisableAdditionalVoices, "Disable Additional Voices", "Отключить дополнительные голоса",
     nullptr, nullptr, nullptr},
    {M::MES_VerticalPanel, "Vertical Panel", "Вертикальная панель", nullptr, nullptr, nullptr},
    {M::MES_UserCount, "Max users = ", "Макс. игроков = ", nullptr, nullptr, nullptr},
    {M::MES_Next, "Next", "Далее", "Weiter", nullptr, "다음"},
    {M::MES_GetForAds, "Get for ads", "Получить за рекламу", nullptr, nullptr, nullptr},
    {M::MES_NoSeeAdstLessRelevant, "No, see ads that are less relevant",
     "Нет, показывать менее релевантную рекламу", nullptr, nullptr, nullptr},
    {M::MES_YesContinueToSeeRelevantADS, "Yes, continue to see relevant ads",
     "Да, продолжать показывать релевантную рекламу", nullptr, nullptr, nullptr},
    {M::MES_Tournament, "Tournament", nullptr, nullptr, nullptr, nullptr},
    {M::MES_ONLINE, "Online", nullptr, nullptr, nullptr, nullptr},
    {M::MES_About, "About", "Об игре", nullptr, "关于", nullptr},
};

// Ids without a row, such as MES_Multiplayer, MES_USSR and MES_Next, appear in English in Spanish:
// the language has no column in kMainColumns, so mainText runs on to its last line.
constexpr OwnText kSpanish[] = {
    {M::MES_Help, "Ayuda"},
    {M::MES_Missions, "Misiones"},
    {M::MES_Options, "Opciones"},
    {M::MES_Sign_in, "Iniciar sesión"},
    {M::MES_Sign_out, "Cerrar sesión"},
    {M::MES_Not_available, "No disponible"},
    {M::MES_Sound, "Sonido"},
    {M::MES_Music, "Música"},
    {M::MES_Mouse_Sensitivity, "Sensibilidad del ratón"},
    {M::MES_Download_maps, "Descargar mapas"},
    {M::MES_One_columns_for_small_screens, "Una columna (para pantallas pequeñas)"},
    {M::MES_Ready, "Listo"},
    {M::MES_Download, "Descargar"},
    {M::MES_Back, "Volver"},
    {M::MES_Load, "Cargar"},
    {M::MES_Save, "Guardar"},
    {M::MES_New, "Nueva partida"},
    {M::MES_Continue, "Continuar"},
    {M::MES_Exit, "Salir"},
    {M::MES_Skirmish, "Escaramuza"},
    {M::MES_Start, "Comenzar"},
    {M::MES_Difficulty, "Dificultad"},
    {M::MES_Campaing, "Campaña"},
    {M::MES_ReloadMaps, "Recargar mapas"},
    {M::MES_MARKET, "arsenal de armas"},
    {M::MES_LimitSuperweapon, "Límite de superarmas superado."},
    {M::MES_Get, "Obtener"},
    {M::MES_Join, "Unirse"},
    {M::MES_Resign, "Rendirse"},
    {M::MES_View, "Observar"},
    {M::MES_Create, "Crear"},
    {M::MES_Aliance, "Alianza"},
    {M::MES_ShowAgain, "Mostrar de nuevo"},
    {M::MES_AutomaticSigIN, "Inicio de sesión automático"},
    {M::MES_SKIRMIS_USSR, "el ordenador juega con la URSS"},
    {M::MES_Sandbox, "Modo libre"},
    {M::MES_PlayWithNON, "Jugar con NON"},
    {M::MES_Share, "Compartir +1 objeto"},
    {M::MES_WELCOME, "Bienvenido"},
    {M::MES_Research, "Investigación completada"},
    {M::MES_DisableAdditionalVoices, "Desactivar voces adicionales"},
};

// There is no row for MES_Download, so Portuguese shows "Download" from the shared table, whereas
// MES_Download_maps has a text here. The two ids are separate keys, and the text of one is not
// used for the other.
constexpr OwnText kPortuguese[] = {
    {M::MES_Help, "Ajuda"},
    {M::MES_Missions, "Missões"},
    {M::MES_Options, "Opções"},
    {M::MES_Sign_in, "Entrar"},
    {M::MES_Sign_out, "Sair da conta"},
    {M::MES_Not_available, "Indisponível"},
    {M::MES_Sound, "Som"},
    {M::MES_Music, "Música"},
    {M::MES_Mouse_Sensitivity, "Sensibilidade do mouse"},
    {M::MES_Download_maps, "Baixar mapas"},
    {M::MES_One_columns_for_small_screens, "Uma coluna (para telas pequenas)"},
    {M::MES_Ready, "Pronto"},
    {M::MES_Back, "Voltar"},
    {M::MES_Load, "Carregar"},
    {M::MES_Save, "Salvar"},
    {M::MES_New, "Novo jogo"},
    {M::MES_Continue, "Continuar"},
    {M::MES_Exit, "Sair"},
    {M::MES_Skirmish, "Escaramuça"},
    {M::MES_Start, "Iniciar"},
    {M::MES_Difficulty, "Dificuldade"},
    {M::MES_Campaing, "Campanha"},
    {M::MES_ReloadMaps, "Recarregar mapas"},
    {M::MES_MARKET, "arsenal de armas"},
    {M::MES_LimitSuperweapon, "Limite de superarmas excedido."},
    {M::MES_Get, "Obter"},
    {M::MES_Join, "Participar"},
    {M::MES_Resign, "Render-se"},
    {M::MES_View, "Assistir"},
    {M::MES_Create, "Criar"},
    {M::MES_Aliance, "Aliança"},
    {M::MES_ShowAgain, "Mostrar novamente"},
    {M::MES_AutomaticSigIN, "Entrar automaticamente"},
    {M::MES_SKIRMIS_USSR, "o computador joga com a URSS"},
    {M::MES_Sandbox, "Modo livre"},
    {M::MES_PlayWithNON, "Jogar com NON"},
    {M::MES_Share, "Compartilhar +1 item"},
    {M::MES_WELCOME, "Bem-vindo"},
    {M::MES_Research, "Pesquisa concluída"},
    {M::MES_DisableAdditionalVoices, "Desativar vozes adicionais"},
};

// MES_Missions and MES_Options are left out, so French shows the English "Missions" and "Options".
// The list is reached through the code "fr" in kSeparateTables; the name of the array plays no
// part in the lookup.
constexpr OwnText kFrench[] = {
    {M::MES_Multiplayer, "Multijoueur"},
    {M::MES_Help, "Aide"},
    {M::MES_Sign_in, "Se connecter"},
    {M::MES_Sign_out, "Se déconnecter"},
    {M::MES_Not_available, "Non disponible"},
    {M::MES_Sound, "Son"},
    {M::MES_Music, "Musique"},
    {M::MES_AntiAliasing, "Anticrénelage"},
    {M::MES_Mouse_Sensitivity, "Sensibilité de la souris"},
    {M::MES_Download_maps, "Télécharger des cartes"},
    {M::MES_One_columns_for_small_screens, "Une colonne (pour petits écrans)"},
    {M::MES_Ready, "Prêt"},
    {M::MES_Download, "Télécharger"},
    {M::MES_Back, "Retour"},
    {M::MES_Load, "Charger"},
    {M::MES_Save, "Sauvegarder"},
    {M::MES_New, "Nouvelle partie"},
    {M::MES_Continue, "Continuer"},
    {M::MES_Exit, "Quitter"},
    {M::MES_Skirmish, "Escarmouche"},
    {M::MES_Start, "Commencer"},
    {M::MES_Difficulty, "Difficulté"},
    {M::MES_Campaing, "Campagne"},
    {M::MES_MARKET, "arsenal d'armes"},
    {M::MES_LimitSuperweapon, "Limite de superarmes dépassée."},
    {M::MES_Get, "Obtenir"},
    {M::MES_Join, "Rejoindre"},
    {M::MES_Resign, "Abandonner"},
    {M::MES_View, "Observer"},
    {M::MES_Create, "Créer"},
    {M::MES_Aliance, "Alliance"},
    {M::MES_ShowAgain, "Afficher à nouveau"},
    {M::MES_AutomaticSigIN, "Connexion automatique"},
    {M::MES_SKIRMIS_USSR, "l'ordinateur joue l'URSS"},
    {M::MES_Sandbox, "Bac à sable"},
    {M::MES_PlayWithNON, "Jouer avec NON"},
    {M::MES_Share, "Partager +1 objet"},
    {M::MES_WELCOME, "Bienvenue"},
    {M::MES_Research, "Recherche terminée"},
    {M::MES_DisableAdditionalVoices, "Désactiver les voix supplémentaires"},
};

// Of the ids in kMain only MES_OK and MES_About have no row here, and both come out in English. A
// gap is not filled from Russian, although kMain has a Russian text for MES_About. MES_UserCount
// keeps its closing blank, as a number is to follow it.
constexpr OwnText kUkrainian[] = {
    {M::MES_Multiplayer, "Мультиплеєр"},
    {M::MES_Help, "Допомога"},
    {M::MES_Missions, "Місії"},
    {M::MES_Options, "Налаштування"},
    {M::MES_Sign_in, "Увійти"},
    {M::MES_Sign_out, "Вийти"},
    {M::MES_Not_available, "Недоступно"},
    {M::MES_Sound, "Звук"},
    {M::MES_Music, "Музика"},
    {M::MES_AntiAliasing, "Згладжування"},
    {M::MES_Mouse_Sensitivity, "Чутливість миші"},
    {M::MES_Download_maps, "Завантажити карти"},
    {M::MES_One_columns_for_small_screens, "Одна колонка (для малих екранів)"},
    {M::MES_Ready, "Готовий"},
    {M::MES_Download, "Завантажити"},
    {M::MES_Back, "Назад"},
    {M::MES_Load, "Завантажити"},
    {M::MES_Save, "Зберегти"},
    {M::MES_New, "Нова гра"},
    {M::MES_Continue, "Продовжити"},
    {M::MES_Exit, "Вихід"},
    {M::MES_Skirmish, "Сутичка"},
    {M::MES_Start, "Почати"},
    {M::MES_Difficulty, "Складність"},
    {M::MES_Campaing, "Кампанія"},
    {M::MES_ReloadMaps, "Перезавантажити карти"},
    {M::MES_MARKET, "арсенал зброї"},
    {M::MES_LimitSuperweapon, "Перевищено ліміт суперзброї."},
    {M::MES_Get, "Отримати"},
    {M::MES_Join, "Приєднатися"},
    {M::MES_Resign, "Здатися"},
    {M::MES_View, "Дивитися"},
    {M::MES_Create, "Створити"},
    {M::MES_Aliance, "Альянс"},
    {M::MES_USSR, "СРСР"},
    {M::MES_ShowAgain, "Показувати знову"},
    {M::MES_AutomaticSigIN, "Автоматичний вхід"},
    {M::MES_SKIRMIS_USSR, "комп'ютер грає за СРСР"},
    {M::MES_Sandbox, "Пісочниця"},
    {M::MES_Steam, "Будь ласка, проголосуйте за нас у Steam Greenlight"},
    {M::MES_PlayWithNON, "Грати з NON"},
    {M::MES_Share, "Поділитися +1 предмет"},
    {M::MES_WELCOME, "Ласкаво просимо"},
    {M::MES_Research, "Дослідження завершено"},
    {M::MES_DisableAdditionalVoices, "Вимкнути додаткові голоси"},
    {M::MES_VerticalPanel, "Вертикальна панель"},
    {M::MES_UserCount, "Макс. гравців = "},
    {M::MES_Next, "Далі"},
    {M::MES_GetForAds, "Отримати за рекламу"},
    {M::MES_NoSeeAdstLessRelevant, "Ні, показувати менш релевантну рекламу"},
    {M::MES_YesContinueToSeeRelevantADS, "Так, і далі показувати релевантну рекламу"},
    {M::MES_Tournament, "Турнір"},
    {M::MES_ONLINE, "Онлайн"},
};

// Ties a language code to its list. A view and a span own nothing; an entry stays valid because
// the arrays and literals it refers to live as long as the program.
struct SeparateTable {
  std::string_view language;
  // The span takes its length from the array, so rows can be added or removed without a count to
  // keep in step.
  std::span<const OwnText> texts;
};

// A new language with a list of its own needs an entry here, and its code must also be added to
// kLanguages in myOptions.cpp, or reading the settings refuses it. A code belongs in one entry
// only, as separateText looks no further than the first that matches.
constexpr SeparateTable kSeparateTables[] = {
    {"es", kSpanish},
    {"pt", kPortuguese},
    {"fr", kFrench},
    {"uk", kUkrainian},
};

struct MainColumn {
  std::string_view language;
  // A pointer to a member names a column without naming a row; mainText applies it to the row it
  // is given.
  const char* MainText::*text;
};

// English has no entry, so "en" runs through the loop in mainText to the fallback. These codes and
// those in kSeparateTables do not overlap; together with "en" they make up the nine languages.
constexpr MainColumn kMainColumns[] = {
    {"ru", &MainText::ru},
    {"de", &MainText::de},
    {"ch", &MainText::ch},
    {"kr", &MainText::kr},
};

// The text of `id` in the separate table of `language`; empty when there is none.
std::string_view separateText(std::string_view language, int id) {
  for (const SeparateTable& table : kSeparateTables) {
    // For "ru" or "en" this passes over all the tables, and the function ends with the empty view
    // below the loop.
    if (table.language != language) continue;
    // A plain search from the front, so the lists need not be sorted by id.
    auto found = std::find_if(table.texts.begin(), table.texts.end(),
                              [id](const OwnText& own) { return own.id == id; });
    // The first table with the right code settles the result, whether the id is in it or not. The
    // view points to a string literal, so it stays valid after the return. For "es", MES_Help
    // gives "Ayuda" and MES_USSR gives an empty view.
    return found == table.texts.end() ? std::string_view{} : found->text;
  }
  return {};
}

// The main table's text of `entry` for `language`, English where it has none.
const char* mainText(const MainText& entry, std::string_view language) {
  for (const MainColumn& column : kMainColumns) {
    if (column.language == language) {
      // Reads the field that the column entry selects from this row; for "kr" that is entry.kr.
      const char* own = entry.*column.text;
      // MES_Download_maps has a null Chinese cell, so "ch" gets "Download maps", while "kr" gets
      // its Korean text.
      return own ? own : entry.en;
    }
  }
  // Reached for "en", for a language whose separate list lacks the id, and for a code that no
  // table knows.
  return entry.en;
}

}  // namespace

std::string myMessages::GetString(int id) {
  // This is a view of the option's own characters, not a copy, so Language must not be changed
  // while the call runs. It serves for comparisons only; the returned string holds its own
  // characters.
  const std::string_view language = myOptions::Language;
  const std::string_view own = separateText(language, id);
  // The separate list has to be asked first. The shared table has no column for its language and
  // would answer in English for each id it knows, so Ukrainian would show "Help" instead of its
  // own word.
  if (!own.empty()) return std::string(own);
  auto entry = std::find_if(std::begin(kMain), std::end(kMain),
                            [id](const MainText& main) { return main.id == id; });
  // An id such as 27, which has no constant in the class, ends here. The check must come before
  // the iterator is dereferenced in the next line.
  if (entry == std::end(kMain)) return "Unknown";
  // With "de" and MES_Start the German cell is null, so the result is "Start".
  return mainText(*entry, language);
}
