<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>ProjectFile</name>
    <message>
        <source>專案標題</source>
        <translation>Project Title</translation>
    </message>
    <message>
        <source>分析人員</source>
        <translation>Analyst</translation>
    </message>
    <message>
        <source>機關/公司</source>
        <translation>Agency/Company</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Date Performed</translation>
    </message>
    <message>
        <source>分析時段</source>
        <translation>Analysis Time Period</translation>
    </message>
    <message>
        <source>路線/方向</source>
        <translation>Expressway Name</translation>
    </message>
    <message>
        <source>起／迄</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>業主</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>分析年期</source>
        <translation>Analysis Year</translation>
    </message>
    <message>
        <source>計畫概述</source>
        <translation>Project Abstract</translation>
    </message>
    <message>
        <source>選擇型態</source>
        <translation>Analysis Type</translation>
    </message>
    <message>
        <source>單向車道數(N)</source>
        <translation>No. of Lanes(N)</translation>
    </message>
    <message>
        <source>車道寬</source>
        <translation>Lane Width</translation>
    </message>
    <message>
        <source>路肩寬</source>
        <translation>Lateral Clearance</translation>
    </message>
    <message>
        <source>設計服務水準</source>
        <translation>Design LOS</translation>
    </message>
    <message>
        <source>雙向年平均日流量(ADT)</source>
        <translation>Annual Avg. Daily Traffic(ADT)</translation>
    </message>
    <message>
        <source>設計小時流量係數(K)</source>
        <translation>Peak-hour proportion of AADT,K</translation>
    </message>
    <message>
        <source>流量方向分佈係數(D)</source>
        <translation>Peak-hour direction proportion,D</translation>
    </message>
    <message>
        <source>單向尖峰小時需求流率(Q)</source>
        <translation>Peak Hour Flow Rate(Q)</translation>
    </message>
    <message>
        <source>尖峰小時係數(PHF)</source>
        <translation>Peak Hour Factor(PHF)</translation>
    </message>
    <message>
        <source>尖峰15分鐘流率(q)</source>
        <translation>Peak 15-min Flow Rate(q)</translation>
    </message>
    <message>
        <source>大車比例(Pt)</source>
        <translation>% of Heavy Vehicle(Pt)</translation>
    </message>
    <message>
        <source>大車之小客車當量(E)</source>
        <translation>PCE of Heavy Vehicle(E)</translation>
    </message>
    <message>
        <source>車道寬與路肩寬調整因素(fw)</source>
        <translation>Lane Width And Lateral Clearance Adj. Factor(fw)</translation>
    </message>
    <message>
        <source>車輛使用內車道流率比例(r)</source>
        <translation>% of Car in Inner Lane(r)</translation>
    </message>
    <message>
        <source>重車調整因素(fhv)</source>
        <translation>Heavy Vehicle Adj. Factor(fhv)</translation>
    </message>
    <message>
        <source>內車道建議服務流率</source>
        <translation>Service Flow Rate in Inner Lane</translation>
    </message>
    <message>
        <source>需求流率(q)</source>
        <translation>Demand Flow Rate(q)</translation>
    </message>
    <message>
        <source>基本狀況下內車道之當量需求流率(qb)</source>
        <translation>Equ. Passenger Car Flow Rate in Inner Lane Under Basic Conditions(qb)</translation>
    </message>
    <message>
        <source>內車道需求流率(qb)</source>
        <translation>Flow Rate in Inner Lane(qb)</translation>
    </message>
    <message>
        <source>密度(D)</source>
        <translation>Density(D)</translation>
    </message>
    <message>
        <source>服務水準(LOS)</source>
        <translation>Level of Service(LOS)</translation>
    </message>
    <message>
        <source>平均行車速率(S)</source>
        <translation>Avg. Travel Speed(S)</translation>
    </message>
    <message>
        <source>設計車道數(N)</source>
        <translation>Design No. of Lanes(N)</translation>
    </message>
    <message>
        <source>建議車道數(N)</source>
        <translation>Suggest no. of Lanes(N)</translation>
    </message>
    <message>
        <source>佔有率(K)</source>
        <translation>Occupancy(K)</translation>
    </message>
    <message>
        <source>分析說明</source>
        <translation>Analysis Note</translation>
    </message>
    <message>
        <source>%1 不是一般檔案，無法開啟</source>
        <translation>%1 is not a regular file! Can&apos;t open file.</translation>
    </message>
    <message>
        <source>%1 大於 1 MB，不是專案檔，無法開啟</source>
        <translation>%1 is larger than 1 MB and is not a project file! Can&apos;t open file.</translation>
    </message>
    <message>
        <source>%1 沒有回應（可能在已斷線的網路磁碟上），無法開啟</source>
        <translation>%1 does not answer (it may be on a network share that went away)! Can&apos;t open file.</translation>
    </message>
    <message>
        <source>「%1」欄位含有連續兩個空白，無法存入專案檔，請修改後再存檔。</source>
        <translation>The field &quot;%1&quot; contains two blanks in a row, which cannot be saved in a project file. Change it and save again.</translation>
    </message>
    <message>
        <source>「%1」欄位含有無法存入專案檔的字元「%2」，請修改後再存檔。</source>
        <translation>The field &quot;%1&quot; contains the character &quot;%2&quot;, which cannot be saved in a project file. Change it and save again.</translation>
    </message>
    <message>
        <source>無法儲存檔案 %1：%2</source>
        <translation>Can&apos;t save file %1: %2</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>檔案格式錯誤或找不到檔案，無法開啟</source>
        <translation>Can&apos;t find file or File is unknown type!</translation>
    </message>
    <message>
        <source>錯誤訊息視窗</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>無法寫入最近使用的檔案清單 %1：%2</source>
        <translation>Can&apos;t write the recent-files list %1: %2</translation>
    </message>
    <message>
        <source>最近使用的檔案清單 %1 不是一般檔案（可能是資料夾、管道或裝置），未讀取。</source>
        <translation>The recent-files list %1 is not a regular file (it may be a folder, a pipe or a device). It was not read.</translation>
    </message>
    <message>
        <source>最近使用的檔案清單 %1 大於 64 KB，不是檔案清單，未讀取。</source>
        <translation>The recent-files list %1 is larger than 64 KB and is not a list of recent files. It was not read.</translation>
    </message>
</context>
<context>
    <name>TempFolder</name>
    <message>
        <source>暫存資料夾已不是您自己的資料夾（可能被換成符號連結）</source>
        <translation>the temporary folder is no longer a folder of your own (it may have been replaced by a symbolic link)</translation>
    </message>
</context>
<context>
    <name>HtmlReport</name>
    <message>
        <source>無法寫入報表 %1：%2</source>
        <translation>Can&apos;t write the report %1: %2</translation>
    </message>
</context>
<context>
    <name>FailureNotice</name>
    <message>
        <source>錯誤訊息視窗</source>
        <translation>ERROR</translation>
    </message>
</context>
</TS>
