/*
 * Chooses the wording of two dialogs by comparing the locale with the translated languages in
 * turn. English stands after the last comparison, so an unknown or empty code still gets a full
 * set of texts.
 */
#include "control/device/DialogTexts.h"

DialogTexts::Rate DialogTexts::rate(std::string_view locale) {
  if (locale == "pl") {
    // The struct is filled by position: title, message, never, now, later. Answers are recognised
    // by button position, so swapping two of the last three would put a label on a button with
    // another effect.
    return {"Oceń nas", "Jeśli spodobał ci się Zorpek i Nibbetek,\nproszę oceń ją na 5 gwiazdek :)",
            "Nie pytaj więcej", "Ocenię teraz", "Ocenię później"};
  }
  if (locale == "es") {
    return {"", "Si te gustó Zorpo y Nibbetito,\npor favor evalúanos.", "No vuelvas a preguntar",
            "Ahora voy a evaluar", "Voy a evaluar más adelante"};
  }
  if (locale == "ch") {
    return {"", "如果您喜欢佐佐和尼尼\n请给我们评个分.", "不要再问我", "现在评分", "稍后评分"};
  }
  if (locale == "ru") {
    return {"", "Если Вам понравился Зорпик и Ниббетик,\nоцените нас, пожалуйста.",
            "Больше не спрашивать", "Оценить сейчас", "Оценить позже"};
  }
  return {"Rate Zorp and Nibbet", "If you liked Zorp and Nibbet, \nplease rate it 5 stars :)",
          "Don't ask again", "Rate now", "Rate later"};
}

DialogTexts::ResetStars DialogTexts::resetStars(std::string_view locale) {
  if (locale == "pl") {
    // Filled in the order title, message, yes, no; buttons() then offers yes as the first button.
    return {"Kasowanie gwiazdek", "Czy na pewno chcesz wykasować wszystkie znalezione gwiazdki?",
            "Tak", "Nie"};
  }
  if (locale == "es") {
    return {"Borrar las estrellas acumuladas",
            "¿Está seguro de que deseas borrar todas las estrellas acumuladas?", "Sí", "No"};
  }
  if (locale == "ch") {
    return {"删除已收集的星星", "你确定要删除所有已收集的星星吗?", "是的", "没有"};
  }
  if (locale == "ru") {
    return {"Очистить собранные звезды", "Вы действительно хотите очистить все собранные звезды?",
            "Да", "Нет"};
  }
  return {"Cancelling collected stars",
          "Are you sure you want to cancel all the stars you collected?", "Yes", "No"};
}
