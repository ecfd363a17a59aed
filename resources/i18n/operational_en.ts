<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnalysisForm</name>
    <message>
        <source>載入中...</source>
        <translation>LOADING...</translation>
    </message>
    <message>
        <source>適用最佳解析度：1024*768</source>
        <translation>Best viewed with 1024*768 resolution</translation>
    </message>
    <message>
        <source>目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]--&gt;[手動模式]</source>
        <translation>[Automatic Mode]</translation>
    </message>
    <message>
        <source>快速選單</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>磁碟選擇|磁碟選擇</source>
        <translation>Select Disk</translation>
    </message>
    <message>
        <source>文件夾陳列|文件夾陳列</source>
        <translation>Select Directory</translation>
    </message>
    <message>
        <source>開啟文件夾檔案陳列|開啟文件夾檔案陳列</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>載入檔案格式|載入檔案格式</source>
        <translation>Select File Format</translation>
    </message>
    <message>
        <source>服務水準對照表</source>
        <translation>LOS Criteria</translation>
    </message>
    <message>
        <source>服務水準</source>
        <translation>Level of Service</translation>
    </message>
    <message>
        <source>密度(D)</source>
        <translation>Density(D)</translation>
    </message>
    <message>
        <source>單位：pcupkmpl</source>
        <translation>Unit：pcupkmpl</translation>
    </message>
    <message>
        <source>流率-速率表</source>
        <translation>Flow-Speed Diagram</translation>
    </message>
    <message>
        <source>顯示基本資料</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>幾何設計</source>
        <translation>Geometric Design</translation>
    </message>
    <message>
        <source>需求流率</source>
        <translation>Demand Flow Rate</translation>
    </message>
    <message>
        <source>各車種小客車當量&amp;&amp;車種比例</source>
        <translation>PCE&amp;&amp; % of Vehicles</translation>
    </message>
    <message>
        <source>分析結果</source>
        <translation>RESULTS</translation>
    </message>
    <message>
        <source>執行計算</source>
        <translation>Calculate</translation>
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
        <source>業主</source>
        <translation>Client</translation>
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
        <source>時間</source>
        <translation>Date Performed</translation>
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
        <source>隱藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>隱藏基本資料視窗</source>
        <translation>Hide Basic Data Form</translation>
    </message>
    <message>
        <source>車道數範圍:1 ～ 6</source>
        <translation>No. of Lanes(N) Range:1 ～ 6</translation>
    </message>
    <message>
        <source>車道寬範圍:3.50 ～ 3.75(m)</source>
        <translation>Lane Width Range:3.50 ～ 3.75(m)</translation>
    </message>
    <message>
        <source>路肩寬範圍：0~3.75(m)</source>
        <translation>Lateral Clearance Range：0~3.75(m)</translation>
    </message>
    <message>
        <source>車道寬調整因子範圍:0.01 ～ 1.00</source>
        <translation>fw Range:0.01 ～ 1.00</translation>
    </message>
    <message>
        <source>大車之小客車當量範圍:1.0 ～ 10.0</source>
        <translation>PCE of Heavy Vehicle(E) Range:1.0 ～ 10.0</translation>
    </message>
    <message>
        <source>大車比例範圍:0 ～ 100(%)</source>
        <translation>% of Heavy Vehicle(Pt) Range:0 ～ 100(%)</translation>
    </message>
    <message>
        <source>重車調整因子範圍:0.01 ～ 2.00</source>
        <translation>fhv Range:0.01 ～ 2.00</translation>
    </message>
    <message>
        <source>單方向尖峰小時需求流率範圍0 ～ 99999(建議範圍:0~30000)</source>
        <translation>Peak-Hour Flow Rate(Q) Range:0~99999(Recommanded:0~30000 vph)</translation>
    </message>
    <message>
        <source>尖峰小時係數範圍0.25 ～ 1.00(建議範圍:0.75~1.00)</source>
        <translation>Peak-Hour Factor(PHF) Range:0.25 ～ 1.00(Recommanded:0.75~1.00)</translation>
    </message>
    <message>
        <source>尖峰15分鐘流率範圍:0 ～ 399996(建議範圍:0~120000)</source>
        <translation>Peak-15min Flow Rate(q) Range:0 ～ 399996(Recommanded:0~120000)vph</translation>
    </message>
    <message>
        <source>車輛使用內車道流率比例(r)範圍:0 ～ 100(%)</source>
        <translation>% of Car in Inner Lane(r) Range:0 ～ 100(%)</translation>
    </message>
    <message>
        <source>模式切換</source>
        <translation>Manual/Automatic Change</translation>
    </message>
    <message>
        <source>手動模式</source>
        <translation>Manual Mode</translation>
    </message>
    <message>
        <source>自動模式</source>
        <translation>Automatic Mode</translation>
    </message>
    <message>
        <source>說明(&amp;H)</source>
        <translation>Help(&amp;H)</translation>
    </message>
    <message>
        <source>內容說明(&amp;H)...</source>
        <translation>Contents(&amp;H)...</translation>
    </message>
    <message>
        <source>&amp;內容索引...</source>
        <translation>&amp;Index...</translation>
    </message>
    <message>
        <source>關於(&amp;A)...</source>
        <translation>About(&amp;A)...</translation>
    </message>
    <message>
        <source>基本資料設定</source>
        <translation>Basic Data</translation>
    </message>
    <message>
        <source>返回主頁</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>本檔案已改為手動模式!</source>
        <translation>Mode has been changed to MANUAL mode!</translation>
    </message>
    <message>
        <source>[手動模式]：請按[執行計算]鈕進行計算</source>
        <translation>[Manual Mode]：Click [Calculate]button to calculate!</translation>
    </message>
    <message>
        <source>本檔案已改為自動模式!</source>
        <translation>Mode has been changed to AUTOMATIC mode!</translation>
    </message>
    <message>
        <source>[自動模式]</source>
        <translation>[AUTOMATIC]</translation>
    </message>
</context>
<context>
    <name>TChiForm</name>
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
        <source>車道寬與路肩寬調整因素(fw)</source>
        <translation>Lane Width And Lateral Clearance Adj. Factor(fw)</translation>
    </message>
    <message>
        <source>大車之小客車當量(E)</source>
        <translation>PCE of Heavy Vehicle(E)</translation>
    </message>
    <message>
        <source>大車比例(Pt)</source>
        <translation>% of Heavy Vehicle(Pt)</translation>
    </message>
    <message>
        <source>重車調整因素(fhv)</source>
        <translation>Heavy Vehicle Adj. Factor(fhv)</translation>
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
        <source>需求流率(q)</source>
        <translation>Demand Flow Rate(q)</translation>
    </message>
    <message>
        <source>車輛使用內車道流率比例(r)</source>
        <translation>% of Car in Inner Lane(r)</translation>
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
        <source>佔有率(K)</source>
        <translation>Occupancy(K)</translation>
    </message>
    <message>
        <source>超過容量</source>
        <translation>over-Capacity</translation>
    </message>
    <message>
        <source>Vantora運轉分析</source>
        <translation>Vantora Operational Analysis</translation>
    </message>
</context>
</TS>
