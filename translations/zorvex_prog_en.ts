<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BulkEdit</name>
    <message>
        <source>Канал %1: %2.</source>
        <translation>Channel %1: %2.</translation>
    </message>
    <message>
        <source>Каналы %1: %2.</source>
        <translation>Channels %1: %2.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>изменение канала %1</source>
        <translation>change of channel %1</translation>
    </message>
    <message>
        <source>изменение каналов %1</source>
        <translation>change of channels %1</translation>
    </message>
    <message>
        <source>изменение настроек</source>
        <translation>change of settings</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>ProblemListDialog</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>RadioActions</name>
    <message>
        <source>Запись прервана. Станция может содержать частично записанные таблицы.</source>
        <translation>Writing was interrupted. The radio may hold partly written tables.</translation>
    </message>
    <message>
        <source>Запись прервана. Станция может содержать частично записанные таблицы.
Резервная копия: %1</source>
        <translation>Writing was interrupted. The radio may hold partly written tables.
Backup: %1</translation>
    </message>
    <message>
        <source>Выбранный диапазон частот не совпадает с диапазоном частот радиостанции</source>
        <translation>The selected frequency range does not match the radio&apos;s frequency range</translation>
    </message>
    <message>
        <source>Резервных копий этой станции нет.</source>
        <translation>There are no backups of this radio.</translation>
    </message>
    <message>
        <source>Записать в станцию резервную копию от %1? Таблицы станции будут заменены.</source>
        <translation>Write the backup of %1 to the radio? The radio&apos;s tables will be replaced.</translation>
    </message>
    <message>
        <source>Резервная копия повреждена, в станцию ничего не записано: %1</source>
        <translation>The backup is damaged, nothing was written to the radio: %1</translation>
    </message>
    <message>
        <source>Резервная копия не прочитана: %1</source>
        <translation>The backup could not be read: %1</translation>
    </message>
</context>
<context>
    <name>RangeListNotice</name>
    <message>
        <source>Ожидание (до %1 с): список диапазонов частот %2 сохраняет другая программа. Если она остановлена, продолжите или закройте ее.</source>
        <translation>Waiting (up to %1 s): another program is saving the frequency range list %2. If it has stopped, resume or close it.</translation>
    </message>
    <message>
        <source>Другая программа держала список диапазонов частот %1 заблокированным %2 с: список сохранен без блокировки, с проверкой, что наборы других программ не потеряны.</source>
        <translation>Another program kept the frequency range list %1 locked for %2 s: the list was saved without a lock, checking that other programs&apos; range sets were not lost.</translation>
    </message>
    <message>
        <source>Не удалось заблокировать список диапазонов частот (%1: %2): список сохранен без блокировки, с проверкой, что наборы других программ не потеряны.</source>
        <translation>Could not lock the frequency range list (%1: %2): the list was saved without a lock, checking that other programs&apos; range sets were not lost.</translation>
    </message>
    <message>
        <source>Список диапазонов частот %1 не сохранен (%2). Наборы диапазонов, встреченные в этом сеансе, не запомнены.</source>
        <translation>The frequency range list %1 was not saved (%2). The range sets met in this session were not remembered.</translation>
    </message>
</context>
<context>
    <name>Screenshots</name>
    <message>
        <source>Чтение ...</source>
        <translation>Reading ...</translation>
    </message>
    <message>
        <source>Порт COM1 открыт.
Информация о станции получена.
Чтение ...</source>
        <translation>Port COM1 opened.
Radio information received.
Reading ...</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Программатор каналов и настроек мобильных радиостанций</source>
        <translation>Channel and settings programmer for mobile radios</translation>
    </message>
    <message>
        <source>Программатор радиостанции &quot;ЗЕВРАН 5Т-17ЛМ&quot;</source>
        <translation>Programmer for the &quot;ZEVRAN 5T-17LM&quot; radio</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Сохранить как ...</source>
        <translation>Save As ...</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Экспорт в &amp;Excel</source>
        <translation>Export to &amp;Excel</translation>
    </message>
    <message>
        <source>Импорт каналов из CSV…</source>
        <translation>Import Channels from CSV…</translation>
    </message>
    <message>
        <source>Экспорт каналов в CSV…</source>
        <translation>Export Channels to CSV…</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Прочитать из радиостанции</source>
        <translation>Read from Radio</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Записать в радиостанцию</source>
        <translation>Write to Radio</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Выбрать COM порт</source>
        <translation>Select COM Port</translation>
    </message>
    <message>
        <source>Выбрать &amp;COM порт</source>
        <translation>Select &amp;COM Port</translation>
    </message>
    <message>
        <source>Выбрать диапазон частот</source>
        <translation>Select Frequency Range</translation>
    </message>
    <message>
        <source>Программатор волновой сети</source>
        <translation>Wave Network Programmer</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Восстановить из резервной копии…</source>
        <translation>Restore from Backup…</translation>
    </message>
    <message>
        <source>Резервная копия перед записью</source>
        <translation>Backup Before Writing</translation>
    </message>
    <message>
        <source>Проверка после записи</source>
        <translation>Verify After Writing</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Найти ранее</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>Только занятые ячейки</source>
        <translation>Used Slots Only</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Последние файлы</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Радиостанция</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Установки</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>переключение флага канала %1</source>
        <translation>flag toggle of channel %1</translation>
    </message>
    <message>
        <source>Каналы</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Настройки 2</source>
        <translation>Settings 2</translation>
    </message>
    <message>
        <source>Информация о радиостанции</source>
        <translation>Radio Information</translation>
    </message>
    <message>
        <source>Порт %1 не найден, выбран COM%2</source>
        <translation>Port %1 not found, COM%2 selected</translation>
    </message>
    <message>
        <source>Порт %1 не найден</source>
        <translation>Port %1 not found</translation>
    </message>
    <message>
        <source>Для программирования станции необходим другой программатор [%1]</source>
        <translation>This radio needs another programmer [%1]</translation>
    </message>
    <message>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <source>При смене диапазона будут удалены каналы: %1. Продолжить?</source>
        <translation>Changing the range will delete channels: %1. Continue?</translation>
    </message>
    <message>
        <source>смену диапазона (удалено каналов: %1)</source>
        <translation>range change (channels deleted: %1)</translation>
    </message>
    <message>
        <source>смену диапазона</source>
        <translation>range change</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Дата сборки ?</source>
        <translation>Build date ?</translation>
    </message>
    <message>
        <source>Дата сборки %1.%2.%3</source>
        <translation>Build date %1.%2.%3</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Программатор каналов и настроек</source>
        <translation>Channel and settings programmer</translation>
    </message>
    <message>
        <source>мобильных радиостанций</source>
        <translation>for mobile radios</translation>
    </message>
    <message>
        <source>Версия %1 %2</source>
        <translation>Version %1 %2</translation>
    </message>
    <message>
        <source>Версия таблицы каналов %1.%2</source>
        <translation>Channel table version %1.%2</translation>
    </message>
    <message>
        <source>Версия таблицы настроек %1.%2</source>
        <translation>Settings table version %1.%2</translation>
    </message>
</context>
<context>
    <name>TFormComPort</name>
    <message>
        <source>COM порт</source>
        <translation>COM Port</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormFreqRange</name>
    <message>
        <source>Диапазон частот</source>
        <translation>Frequency Range</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormProgress</name>
    <message>
        <source>не все каналы записаны</source>
        <translation>not all channels written</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>проверка не пройдена</source>
        <translation>verify failed</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>The progress window&apos;s caption after an operation that did not end well: the operation (&quot;Запись&quot;) and what went wrong (&quot;проверка не пройдена&quot;).</extracomment>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>TFormRestore</name>
    <message>
        <source>Восстановление из резервной копии</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <source>Резервные копии подключённой станции:</source>
        <translation>Backups of the connected radio:</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Программирований</source>
        <translation>Programmings</translation>
    </message>
    <message>
        <source>Каналов</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Использование: zorvex-prog [ПАРАМЕТРЫ] [ФАЙЛ.xml]

Программатор мобильных УКВ радиостанций ЗЕВРАН 5Т-17ЛМ. Через последовательный порт
считывает из радиостанции две таблицы каналов и таблицу настроек, позволяет изменить
200 каналов и настройки станции и записывает их обратно. Конфигурации хранятся в файлах
XML; ФАЙЛ.xml, если он указан, открывается при запуске. Список каналов выгружается
в электронную таблицу.

Параметры:
  -h, --help       показать эту справку и выйти
  -V, --version    показать название и версию программы и выйти
      --lang en|ru язык программы в этом запуске: en - английский, ru - русский
                   (без параметра - язык, выбранный в меню &quot;Установки → Язык&quot;)
Принимаются и стандартные параметры Qt, например -platform offscreen.

Порты COM1-COM32 - это устройства /dev/ttyS0-/dev/ttyS31, COM33-COM64 -
/dev/ttyUSB0-/dev/ttyUSB31, COM65-COM96 - /dev/ttyACM0-/dev/ttyACM31. Переменная
окружения ZORVEX_COMn=УСТРОЙСТВО ставит за номер n любое устройство, например
ZORVEX_COM97=/dev/pts/5 - имитатор радиостанции zorvex-radio-sim.
</source>
        <translation>Usage: zorvex-prog [OPTIONS] [FILE.xml]

Programmer for ZEVRAN 5T-17LM mobile VHF radios. Over a serial port it reads the
radio&apos;s two channel tables and its settings table, lets you edit the 200 channels
and the radio&apos;s settings and writes them back. Configurations are kept in XML
files; FILE.xml, when given, is opened at start. The channel list can be exported
to a spreadsheet.

Options:
  -h, --help       show this help and exit
  -V, --version    show the program&apos;s name and version and exit
      --lang en|ru the language of this run: en - English, ru - Russian
                   (without it - the language chosen in &quot;Options → Language&quot;)
Qt&apos;s standard options are accepted too, e.g. -platform offscreen.

Ports COM1-COM32 are the devices /dev/ttyS0-/dev/ttyS31, COM33-COM64 -
/dev/ttyUSB0-/dev/ttyUSB31, COM65-COM96 - /dev/ttyACM0-/dev/ttyACM31. The
environment variable ZORVEX_COMn=DEVICE puts any device behind number n, e.g.
ZORVEX_COM97=/dev/pts/5 - the simulated radio zorvex-radio-sim.
</translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>zorvex-prog: неизвестный язык &quot;%1&quot; (есть en и ru)
</source>
        <translation>zorvex-prog: unknown language &quot;%1&quot; (there are en and ru)
</translation>
    </message>
</context>
</TS>
