<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CellPainter</name>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="52"/>
        <source>Ячейка</source>
        <translation>Slot</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="53"/>
        <source>Номер
канала</source>
        <translation>Chan.
number</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="54"/>
        <source>Полоса
(кГц)</source>
        <translation>Channel
width
(kHz)</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="55"/>
        <source>Рабочая
частота
(Гц)</source>
        <translation>Frequency
(Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="56"/>
        <source>Субтон
CTCSS(Гц)
или
DCS</source>
        <translation>CTCSS(Hz)
or
DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="57"/>
        <source>Вызывной
тон
(Гц)</source>
        <translation>Call
tone
(Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="58"/>
        <source>Порог
ШП</source>
        <translation>SQL
level</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="59"/>
        <source>Мощность
передачи
мин/макс
(Вт)</source>
        <translation>TX
power
min/max
(W)</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="60"/>
        <source>Рабочий
канал</source>
        <translation>Active
channel</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="61"/>
        <source>Скан</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="62"/>
        <source>УПР</source>
        <translation>Scr.</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="63"/>
        <source>Время
непрерывной
передачи
ограничено</source>
        <translation>TX
time
limited</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="64"/>
        <source>Передача
на
занятом
канале</source>
        <translation>TX on
busy
channel</translation>
    </message>
    <message>
        <location filename="../src/ui/CellPainter.cpp" line="69"/>
        <source>Ф%1</source>
        <translation>F%1</translation>
    </message>
</context>
<context>
    <name>ChannelFit</name>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="11"/>
        <source>25 кГц</source>
        <translation>25 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="12"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="39"/>
        <source>частота приема вне диапазона</source>
        <translation>RX frequency out of range</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="41"/>
        <source>частота приема вне сетки полосы %1</source>
        <translation>RX frequency off the %1 channel raster</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="44"/>
        <source>частота передачи вне диапазона</source>
        <translation>TX frequency out of range</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="46"/>
        <source>частота передачи вне сетки полосы %1</source>
        <translation>TX frequency off the %1 channel raster</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="49"/>
        <source>вызывной тон приема вне 400..3000 Гц</source>
        <translation>RX call tone outside 400..3000 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/ChannelFit.cpp" line="52"/>
        <source>вызывной тон передачи вне 400..3000 Гц</source>
        <translation>TX call tone outside 400..3000 Hz</translation>
    </message>
</context>
<context>
    <name>FlagCaptions</name>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="11"/>
        <source>Ф0</source>
        <translation>F0</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="12"/>
        <source>Ф1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="13"/>
        <source>Ф2</source>
        <translation>F2</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="14"/>
        <source>Ф3</source>
        <translation>F3</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="15"/>
        <source>Ф4</source>
        <translation>F4</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="16"/>
        <source>Ф5</source>
        <translation>F5</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="17"/>
        <source>Ф6</source>
        <translation>F6</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="18"/>
        <source>Ф7</source>
        <translation>F7</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="19"/>
        <source>Ф0. Задействовать волновую сеть</source>
        <translation>F0. Use the wave network</translation>
    </message>
    <message>
        <location filename="../src/ui/FlagCaptionText.cpp" line="20"/>
        <source>Ф1. Ретрансляция УКВ - волновая сеть</source>
        <translation>F1. VHF relay - wave network</translation>
    </message>
</context>
<context>
    <name>GridToolTips</name>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="11"/>
        <source>нет</source>
        <comment>no frequency</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="15"/>
        <location filename="../src/ui/GridToolTips.cpp" line="37"/>
        <source>%1 Гц</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="19"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="20"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="25"/>
        <source>CTCSS %1 Гц</source>
        <translation>CTCSS %1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="30"/>
        <source>DCS %1, полярность прямая (D%1N)</source>
        <translation>DCS %1, normal polarity (D%1N)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="33"/>
        <source>нет</source>
        <comment>no subtone</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="38"/>
        <source>нет</source>
        <comment>no call tone</comment>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="42"/>
        <source>да</source>
        <comment>answer</comment>
        <translation>yes</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="43"/>
        <source>нет</source>
        <comment>answer</comment>
        <translation>no</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="49"/>
        <source>%1 Вт (уровень %2)</source>
        <translation>%1 W (level %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="59"/>
        <source>Ячейка памяти радиостанции (0–199)</source>
        <translation>Memory slot of the radio (0–199)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="61"/>
        <source>Номер канала на индикаторе радиостанции (0–99)</source>
        <translation>Channel number on the radio&apos;s display (0–99)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="64"/>
        <source>Полоса канала при приеме и передаче, кГц</source>
        <translation>Channel width on receive and transmit, kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="67"/>
        <source>Рабочая частота приема и передачи, Гц</source>
        <translation>Receive and transmit frequency, Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="69"/>
        <source>Субтон приема и передачи: тон CTCSS (Гц) или код DCS</source>
        <translation>Receive and transmit CTCSS tone (Hz) or DCS code</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="72"/>
        <source>Вызывной тон приема и передачи, Гц</source>
        <translation>Receive and transmit call tone, Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="74"/>
        <source>Порог шумоподавителя (L1–L8)</source>
        <translation>Squelch level (L1–L8)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="76"/>
        <source>Мощность передатчика: минимальная и максимальная, Вт</source>
        <translation>Transmit power: minimum and maximum, W</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="79"/>
        <source>Рабочий канал: доступен для выбора на радиостанции</source>
        <translation>Active channel: can be selected on the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="82"/>
        <source>Сканируемый канал: входит в список сканирования</source>
        <translation>Scanned channel: in the scan list</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="85"/>
        <source>УПР: устройство преобразования речи включено</source>
        <translation>Scrambler: voice scrambler on</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="88"/>
        <source>Время непрерывной передачи ограничено</source>
        <translation>Continuous transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="90"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="95"/>
        <source>Дополнительная функция Ф%1 (назначение зависит от опций радиостанции)</source>
        <translation>Additional function F%1 (its use depends on the radio&apos;s options)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="105"/>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="106"/>
        <source>Ячейка %1 (пусто)</source>
        <translation>Slot %1 (empty)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="112"/>
        <source>Номер канала на индикаторе: %1</source>
        <translation>Display channel number: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="115"/>
        <source>Полоса приема: %1
Полоса передачи: %2</source>
        <translation>RX channel width: %1
TX channel width: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="118"/>
        <source>Частота приема: %1
Частота передачи: %2</source>
        <translation>RX frequency: %1
TX frequency: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="122"/>
        <source>Субтон приема: %1
Субтон передачи: %2</source>
        <translation>RX CTCSS/DCS: %1
TX CTCSS/DCS: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="125"/>
        <source>Вызывной тон приема: %1
Вызывной тон передачи: %2</source>
        <translation>RX call tone: %1
TX call tone: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="130"/>
        <source>Порог ШП: L%1 (общий для всех каналов, см. Настройки)</source>
        <translation>Squelch level: L%1 (common to all channels, see Settings)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="133"/>
        <source>Порог ШП: L%1</source>
        <translation>Squelch level: L%1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="136"/>
        <source>Мощность мин.: %1
Мощность макс.: %2
(общая для всех каналов, см. Настройки)</source>
        <translation>Power min.: %1
Power max.: %2
(common to all channels, see Settings)</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="140"/>
        <source>Мощность мин.: %1
Мощность макс.: %2</source>
        <translation>Power min.: %1
Power max.: %2</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="143"/>
        <source>Рабочий канал: %1</source>
        <translation>Active channel: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="146"/>
        <source>Сканируемый канал: %1</source>
        <translation>Scanned channel: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="149"/>
        <source>УПР: %1</source>
        <translation>Scrambler: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="151"/>
        <source>Время передачи ограничено: %1</source>
        <translation>TX time limited: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/GridToolTips.cpp" line="154"/>
        <source>Передача на занятом канале разрешена: %1</source>
        <translation>TX on busy channel allowed: %1</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="104"/>
        <source>Пассивен всегда</source>
        <translation>Always inactive</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="105"/>
        <source>Активен всегда</source>
        <translation>Always active</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="106"/>
        <source>Активен при приеме полезного сигнала</source>
        <translation>Active while a signal is received</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="107"/>
        <source>Активен при недостаточной мощности</source>
        <translation>Active on low TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="108"/>
        <source>Активен при рассогласовании антенны</source>
        <translation>Active on antenna mismatch</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="109"/>
        <source>Активен при срыве ФАПЧ</source>
        <translation>Active on PLL unlock</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="110"/>
        <source>Активен при перегреве передатчика</source>
        <translation>Active on transmitter overheating</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="111"/>
        <source>Активен при готовности передатчика</source>
        <translation>Active when the transmitter is ready</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="112"/>
        <source>Активен при готовности приемника</source>
        <translation>Active when the receiver is ready</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="140"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="151"/>
        <source>Приоритетный, банк 1</source>
        <translation>Priority, bank 1</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="152"/>
        <source>Приоритетный, банк 2</source>
        <translation>Priority, bank 2</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="153"/>
        <source>Стартовый</source>
        <translation>Startup</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="156"/>
        <source>Приоритетный</source>
        <translation>Priority</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="166"/>
        <source>Текущая мощность передачи</source>
        <translation>Current TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="169"/>
        <source>Максимальная</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="171"/>
        <source>Минимальная</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="178"/>
        <source>Шумоподавитель</source>
        <translation>Squelch</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="181"/>
        <source>Включен</source>
        <translation>On</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="183"/>
        <source>Адаптивная громкость</source>
        <translation>Adaptive volume</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="184"/>
        <source>Цифровой режим</source>
        <translation>Digital mode</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="187"/>
        <location filename="../src/ui/SettingsPages.cpp" line="325"/>
        <source>Индивидуально по каналам</source>
        <translation>Per channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="187"/>
        <source>Общий на все каналы</source>
        <translation>Same for all channels</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="203"/>
        <source>Яркость</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="211"/>
        <source>Индикация</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="214"/>
        <source>Подсветка кнопок</source>
        <translation>Key backlight</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="220"/>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="226"/>
        <source>Звук нажатия кнопок</source>
        <translation>Key beep</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="238"/>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="241"/>
        <source>Макс</source>
        <translation>Max</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="272"/>
        <source>Текущий уровень громкости</source>
        <translation>Current volume level</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="276"/>
        <source>Включить внешний динамик</source>
        <translation>External speaker on</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="282"/>
        <source>Ограничение времени непрерывной передачи</source>
        <translation>Continuous transmit time limit</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="287"/>
        <source>Длительность передачи</source>
        <translation>Transmit time</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="289"/>
        <location filename="../src/ui/SettingsPages.cpp" line="299"/>
        <source>Длительность паузы</source>
        <translation>Pause time</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="291"/>
        <source>От 0 до 900 секунд</source>
        <translation>0 to 900 seconds</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="295"/>
        <source>Сканирование</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="301"/>
        <source>От 0 до 60 секунд</source>
        <translation>0 to 60 seconds</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="306"/>
        <source>Чувствительность микрофона гарнитуры (мВ)</source>
        <translation>Headset microphone sensitivity (mV)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="321"/>
        <source>Мощность передатчика</source>
        <translation>TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="325"/>
        <source>Общая на все каналы</source>
        <translation>Same for all channels</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="327"/>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="334"/>
        <source>Защита от перегрева передатчика</source>
        <translation>Transmitter overheat protection</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="336"/>
        <source>Автоматически снижает мощность при перегреве выше 70 градусов</source>
        <translation>Lowers the power automatically when the transmitter is hotter than 70 °C</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="415"/>
        <source>Идентификатор станции</source>
        <translation>Radio ID</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="420"/>
        <source>Блокировать кнопки панели управления</source>
        <translation>Lock the front panel keys</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="422"/>
        <source>Прослушивание передаваемого сигнала</source>
        <translation>Monitor the transmitted audio</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="424"/>
        <source>Отключение посткоррекции принимаемого сигнала</source>
        <translation>Receive de-emphasis off</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="432"/>
        <source>Включить станцию в режим приема</source>
        <translation>Start in receive mode</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="432"/>
        <source>Восстановить состояние</source>
        <translation>Restore the last state</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="433"/>
        <source>При подаче питания</source>
        <translation>At power-on</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="438"/>
        <source>Плата расширения M72</source>
        <translation>M72 expansion board</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="442"/>
        <source>Мультиплексированный канал управления</source>
        <translation>Multiplexed control channel</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="445"/>
        <source>+5В: НЕТ   принимаемого сигнала</source>
        <translation>+5 V: NO received signal</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="445"/>
        <source>+5В: ЕСТЬ принимаемый  сигнал</source>
        <translation>+5 V: received signal PRESENT</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="453"/>
        <source>Вывод DB15.14</source>
        <translation>Pin DB15.14</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="455"/>
        <source>Вывод Output1 (DB15.6)</source>
        <translation>Output1 pin (DB15.6)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="457"/>
        <source>Вывод Output2 (DB15.1)</source>
        <translation>Output2 pin (DB15.1)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="459"/>
        <source>Вывод Output3 (DB15.5)</source>
        <translation>Output3 pin (DB15.5)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="464"/>
        <source>Ретранслятор</source>
        <translation>Repeater</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="468"/>
        <source>Задержка выключения передатчика</source>
        <translation>Transmitter off delay</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="470"/>
        <source>(от 0 до 60 секунд)</source>
        <translation>(0 to 60 seconds)</translation>
    </message>
    <message>
        <location filename="../src/ui/SettingsPages.cpp" line="698"/>
        <source>мин: %1Вт / макс: %2Вт</source>
        <translation>min: %1 W / max: %2 W</translation>
    </message>
</context>
<context>
    <name>TFormChan</name>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="117"/>
        <source>см. Настройки</source>
        <translation>see Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="129"/>
        <source>Номер канала на индикаторе (0-99)</source>
        <translation>Channel number on the display (0-99)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="156"/>
        <source>Рабочая частота (Гц)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="159"/>
        <source>Разрешить прием на канале</source>
        <translation>Allow receive on the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="160"/>
        <source>Частота приема</source>
        <translation>RX frequency</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="163"/>
        <source>Разрешить передачу на канале</source>
        <translation>Allow transmit on the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="164"/>
        <source>Частота передачи</source>
        <translation>TX frequency</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="179"/>
        <source>Полоса</source>
        <translation>Channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="181"/>
        <source>Полоса приема</source>
        <translation>RX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="182"/>
        <source>Полоса передачи</source>
        <translation>TX channel width</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="184"/>
        <source>12,5 кГц</source>
        <translation>12.5 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="184"/>
        <source>25,0 кГц</source>
        <translation>25.0 kHz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="193"/>
        <source>Субтон</source>
        <translation>CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="196"/>
        <source>Субтон приема</source>
        <translation>RX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="198"/>
        <source>Субтон передачи</source>
        <translation>TX CTCSS/DCS</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="200"/>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="216"/>
        <source>Вызывной тон (Гц)</source>
        <translation>Call tone (Hz)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="219"/>
        <source>Разрешить детектор вызывного тона при приеме</source>
        <translation>Detect the call tone on receive</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="220"/>
        <source>Вызывной тон приема</source>
        <translation>RX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="223"/>
        <source>Разрешить передачу вызывного тона</source>
        <translation>Send the call tone on transmit</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="224"/>
        <source>Вызывной тон передачи</source>
        <translation>TX call tone</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="237"/>
        <source>Порог ШП</source>
        <translation>Squelch level</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="250"/>
        <source>Мощность передатчика</source>
        <translation>TX power</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="255"/>
        <source>Мин:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="257"/>
        <source>Макс:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="265"/>
        <source>Флаги</source>
        <translation>Flags</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="267"/>
        <source>Рабочий канал</source>
        <translation>Active channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="268"/>
        <source>Сканируемый канал</source>
        <translation>Scanned channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="269"/>
        <source>УПР (Устройство преобразования речи)</source>
        <translation>Scrambler (voice scrambling device)</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="272"/>
        <source>Время передачи ограничено</source>
        <translation>Transmit time limited</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="273"/>
        <source>Передача на занятом канале разрешена</source>
        <translation>Transmit on a busy channel allowed</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="282"/>
        <source>Дополнительные функции</source>
        <translation>Additional functions</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="284"/>
        <source>Назначение флагов зависит от набора дополнительных опций, установленных в радиостанцию</source>
        <translation>What the flags do depends on the options installed in the radio</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="309"/>
        <source>Предыдущий канал</source>
        <translation>Previous channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="310"/>
        <source>Сохранить и перейти к предыдущему каналу</source>
        <translation>Save and go to the previous channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="311"/>
        <source>Следующий канал</source>
        <translation>Next channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="312"/>
        <source>Сохранить и перейти к следующему каналу</source>
        <translation>Save and go to the next channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="314"/>
        <source>Удалить канал</source>
        <translation>Delete channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="314"/>
        <source>Очистить содержимое канала</source>
        <translation>Clear the channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="315"/>
        <source>Загрузить из канала</source>
        <translation>Load from channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="316"/>
        <source>Загрузить копию из канала номер ...</source>
        <translation>Load a copy from channel number ...</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="317"/>
        <source>Сохранить в канал</source>
        <translation>Save to channel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="318"/>
        <source>Сохранить копию в канал номер ...</source>
        <translation>Save a copy to channel number ...</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="320"/>
        <source>Номер канала для загрузки копии</source>
        <translation>Channel number to load the copy from</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="322"/>
        <source>Номер канала для сохранения копии</source>
        <translation>Channel number to save the copy to</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="329"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="352"/>
        <source>Внимание!!! Корректный прием на частоте 41.9МГц обеспечивается только с аппаратной опцией №25!</source>
        <translation>Warning!!! Correct reception on 41.9 MHz needs hardware option No. 25!</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="541"/>
        <source>%1 Вт</source>
        <translation>%1 W</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="550"/>
        <source>Ячейка %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="824"/>
        <source>%1 Гц</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <location filename="../src/ui/FormChannel.cpp" line="1042"/>
        <source>Таблица каналов версии 1.0 не хранит номер канала: радиостанция показывает номер ячейки</source>
        <translation>A version 1.0 channel table does not store the channel number: the radio shows the slot number</translation>
    </message>
</context>
</TS>
